#include "updater/vendrel/launcher_state.h"

#include <QDir>

namespace vendrel {

void LauncherState::setProgramFolder(const QString& folder)
{
    ProgramFolder = QDir::cleanPath(folder);
    UpdateFolder = ProgramFolder + QStringLiteral("/Data/Update/");
    TempFolder = UpdateFolder + QStringLiteral("Temp/");
    UndoFolder = UpdateFolder + QStringLiteral("Undo/");
    MainProgram = ProgramFolder + QStringLiteral("/vd");
}

LauncherState& launcher()
{
    static LauncherState state;
    return state;
}

void resetLauncher()
{
    launcher() = LauncherState();
}

} // namespace vendrel
