// What is installed into the core from outside: the hooks through which the
// lower layers call up into the windows, the fatal reporter, the file steps
// of the all-or-nothing saves, and the pins that tests (and the launcher)
// put on the installation folder, the clock, the connection state and the
// regional formats. One context, reached through vd::seams(). It stays apart
// from vd::core(), whose data tests reset between cases while these stay
// installed.
#pragma once

#include "vd/core/fatal_error.h"
#include "vd/core/file_undo_log.h"
#include "vd/core/file_steps.h"
#include "vd/core/ole_date.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class UserAction;

class LongWork;

struct SeamsContext {
    // The installation folder set in place of the program's own; empty for none.
    QString InstallationFolder;
    // The answer of currentDateTime() while the clock is pinned.
    std::optional<OleDate> PinnedNow;
    // The answer of InternetConnection() while pinned.
    std::optional<bool> PinnedConnection;
    // The regional formats in use; made from the system's locale on first use
    // unless a locale was pinned.
    std::unique_ptr<RegionalSettings> Regional;
    // The installed fatal reporter; null for the default one (standard error, abort).
    FatalReporter Reporter = nullptr;
    // The steps every FileSet uses.
    FileSteps Files = FileSteps::real();
    WindowHooks Hooks;
    // How many procedure handlers run one inside another (unusable_place.h).
    int HandlerDepth = 0;
    // The user's action under way, innermost (user_action.h); none outside one.
    UserAction* CurrentAction = nullptr;
    // The files a refused action changed and could not put back, the place
    // still refusing: put back before the next action (user_action.h).
    FileUndoLog FilesToPutBack;
    // The texts of the place errors the exit could not save past, while it
    // collects them for its one box.
    std::optional<QStringList> CollectedPlaces;
    // The places and problems told in the user's action under way
    // (ToldAtAction), while one runs: a set, so that telling one more
    // costs the same however many were told.
    std::optional<QSet<QString>> ToldInAction;

    // The long works under way (LongWork), outermost first, those among
    // them whose memory is not to be saved, whether memory holds data older
    // than the disk's for good, what waits for the works to stop, and what
    // works that the end stopped left undone. Kept here, since a restore's
    // new start, a long work itself, resets the core's data.
    std::vector<LongWork*> LongWorks;
    int LongWorksNotToBeSaved = 0;
    bool MemoryOutdated = false;
    std::function<void()> WhenWorkStops;
    QStringList NotDone;

    void reset() { *this = SeamsContext{}; }
};

SeamsContext& seams();

} // namespace vd
