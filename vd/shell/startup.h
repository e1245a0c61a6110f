// The program's entry and its announced start-up, and the saving of all data.
#pragma once

#include "vd/core/installation_marker.h"

#include <QString>

#include <functional>
#include <vector>

namespace platform::ui {
class Form;
}

namespace vd::modMain {

// The program's entry: returns at once when another instance runs; else sets
// the path globals, remembers the screen size, runs Startup behind the splash
// window and brings the main interface up on the saved start-up view. Runs
// again in the same process after a restore of backed-up data.
void Main();

// Empties the state that every subsystem holds in memory (paths, market,
// settings, module table, watch lists, portfolios, column tables, schedule,
// chart panes and items, file dialog settings, window hooks) and destroys
// every form but `running`, the form whose handler restarts the program, so
// that Main run again in the same process rebuilds all of it from disk as a
// fresh start would: a form kept alive would be loaded a second time onto
// the controls its first load filled.
void resetSubsystemState(const platform::ui::Form* running = nullptr);

// What work cut short by a kill left before the stages (a restore; a
// backup's files in its staging folder and its copy at the user's place) is
// finished or removed, each told in at most one box.
void settleInterruptedWork();

// The seventeen announced stages, run in order behind the splash window,
// once the interrupted work is settled.
void Startup();

// Writes everything held in memory: the settings, the portfolios, the
// favourites and the grid column tables, in this order.
void Save_Data();

// Switches from the current market `oldCode` to `newCode` (with `change`),
// saving what belongs to the old market and loading the new one's.
void SaveMarket(const QString& oldCode, bool change, const QString& newCode);

// One stage of the start-up: its splash text, what it runs, and how many
// passes of the message loop follow it (stage 4 makes its own passes).
struct StartupStage {
    QString text;
    std::function<void()> run;
    int messageLoopPasses;
};
std::vector<StartupStage> startupStages();

// The marker that tells other programs that this one runs.
inline const QString& kRunningMarker = installation_marker::kMainProgramMarker;

} // namespace vd::modMain
