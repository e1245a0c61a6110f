// The processes a run step of a patch starts. While a StepProcesses lives,
// the launcher is the subreaper of its descendants: a process whose parent
// ends is handed to the launcher instead of to the system's first process.
// A program can therefore not slip away by starting something in a session
// or process group of its own, or as a daemon, and ending: whatever it
// started stays a descendant of the launcher until it ends or is killed.
// Every descendant that was not a child of the launcher before counts as the
// step's. The step has ended only when a scan finds none of them, neither
// running nor ended and not yet collected.
#pragma once

#include <QDeadlineTimer>

#include <set>

#include <sys/types.h>

namespace vendrel {

class StepProcesses {
public:
    StepProcesses();
    // Kills whatever of the step still runs and makes the launcher an
    // ordinary parent again (unless it was a subreaper before).
    ~StepProcesses();
    StepProcesses(const StepProcesses&) = delete;
    StepProcesses& operator=(const StepProcesses&) = delete;

    // Whether a process of the step still runs (one that has ended and waits
    // to be collected does not count).
    bool running();
    // Waits until every process of the step has ended or the deadline
    // passes, keeping the windows drawn. True when they ended in time.
    bool waitForEnd(QDeadlineTimer deadline);
    // Kills every process of the step and waits until they are gone.
    void end();

private:
    struct Scan;
    Scan scan();

    std::set<pid_t> m_earlierChildren;
    bool m_wasSubreaper = false;
};

} // namespace vendrel
