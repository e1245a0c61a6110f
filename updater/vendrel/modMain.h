// The launcher's entry: refuse to run beside the main program or another
// launcher; start the main program when no update waits; otherwise apply
// every waiting patch in the update window and ask for a restart.
#pragma once

#include "vd/core/installation_marker.h"

#include <QString>

namespace vendrel::modMain {

using vd::installation_marker::kLauncherMarker;
using vd::installation_marker::kMainProgramMarker;

// Runs the launcher in the installation folder. An error it cannot go on
// from (the main program cannot be started, say) is thrown to the caller.
void StartLauncher();

// Ends the launcher as its display has gone, with no event run: the programs
// of a run step under way end, and the patch in hand is left to the next
// start, which finishes or undoes it, as it was said on standard error.
void endWithoutDisplay();

} // namespace vendrel::modMain
