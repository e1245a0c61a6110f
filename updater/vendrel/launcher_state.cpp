/*
 * Keeps the launcher's one shared state object and derives its paths from the program folder.
 */
#include "updater/vendrel/launcher_state.h"

#include "vd/core/installation_folders.h"

#include <QDir>

namespace vendrel {

void LauncherState::setProgramFolder(const QString& folder)
{
    // Cleaning drops a trailing "/", so the paths built from it below hold no double one.
    ProgramFolder = QDir::cleanPath(folder);
    UpdateFolder = vd::folders::pathBelow(ProgramFolder, vd::folders::kUpdate);
    TempFolder = vd::folders::pathBelow(ProgramFolder, vd::folders::kUpdateWork);
    UndoFolder = vd::folders::pathBelow(ProgramFolder, vd::folders::kUpdateUndo);
    MainProgram = ProgramFolder + QStringLiteral("/vd");
}

LauncherState& launcher()
{
    static LauncherState state;
    return state;
}

void resetLauncher()
{
    // Assigns into the same object, so references already handed out stay valid.
    launcher() = LauncherState();
}

} // namespace vendrel
