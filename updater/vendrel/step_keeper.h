// The program of a run step, started below a keeper: a process forked from
// the launcher that starts the program as its child, is the subreaper of
// everything the program starts and ends once all of it has ended. Should
// the launcher end without ending the step first (killed, or crashed), the
// keeper kills every process of the step and ends: nothing of a step
// outlives the launcher, however the launcher ends. While the launcher
// lives, the keeper is one of the step's processes for StepProcesses, which
// ends it with the rest.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

namespace vendrel {

class StepKeeper {
public:
    StepKeeper() = default;
    ~StepKeeper();
    StepKeeper(const StepKeeper&) = delete;
    StepKeeper& operator=(const StepKeeper&) = delete;

    // Starts `program` with `arguments` in the folder `folder`, with the
    // launcher's environment and standard channels. False, with errno set,
    // when it could not be started.
    bool start(const QString& program, const QStringList& arguments, const QString& folder);
    // Becomes readable once the program has ended, or the keeper has.
    int endedDescriptor() const { return m_report; }
    // The program's wait status once it has ended; nothing while it runs,
    // or when the keeper ended without telling it.
    std::optional<int> programStatus();

private:
    int m_report = -1;
};

} // namespace vendrel
