// The launcher's entry: refuse to run beside the main program or another
// launcher; start the main program when no update waits; otherwise apply
// every waiting patch in the update window and ask for a restart.
#pragma once

#include <QString>

namespace vendrel::modMain {

// The marker the main program holds while it runs, and the launcher's own.
inline const QString kMainProgramMarker = QStringLiteral("VD_APP_RUNNING");
inline const QString kLauncherMarker = QStringLiteral("VD_LAUNCHER_RUNNING");

// Runs the launcher in the installation folder. An error it cannot go on
// from (the main program cannot be started, say) is thrown to the caller.
void StartLauncher();

} // namespace vendrel::modMain
