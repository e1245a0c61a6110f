// Entry point of the main program: the one window of the interface, then the
// program's own entry, which starts everything behind the splash window.
#include "platform/browser/web_engine_start.h"
#include "platform/shell/instance_marker.h"
#include "platform/ui/main_window.h"
#include "platform/ui/program_fonts.h"
#include "platform/ui/program_style.h"
#include "vd/shell/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::browser::prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vd"));
    QApplication::setOrganizationName(QStringLiteral("Pemrick"));
    platform::ui::fonts::useProgramFonts();
    platform::ui::useProgramStyle();
    platform::ui::MainWindow window;
    vd::modMain::Main();
    // Main returns at once, with nothing shown, when another instance runs.
    if (!platform::shell::InstanceMarker::heldHere(vd::modMain::kRunningMarker))
        return 0;
    return QApplication::exec();
}
