// Entry point of the main program: the one window of the interface, then the
// program's own entry, which starts everything behind the splash window.
#include "platform/browser/web_engine_start.h"
#include "platform/shell/instance_marker.h"
#include "platform/shell/termination_request.h"
#include "platform/ui/main_window.h"
#include "platform/ui/program_fonts.h"
#include "platform/ui/program_style.h"
#include "vd/shell/shut_down.h"
#include "vd/shell/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::browser::prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vd"));
    QApplication::setOrganizationName(QStringLiteral("Pemrick"));
    // The program lives in the tray with its windows hidden: it ends through
    // its own exit only, which saves first.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::ui::fonts::useProgramFonts();
    platform::ui::useProgramStyle();
    platform::ui::MainWindow window;
    vd::modMain::Main();
    // Main returns at once, with nothing shown, when another instance runs.
    if (!platform::shell::InstanceMarker::heldHere(vd::modMain::kRunningMarker))
        return 0;
    // The window's close and the session's end (SIGTERM at log-out) end the
    // program as its Exit does: hidden, saved, every form unloaded.
    window.onCloseRequest = vd::shell::hideSaveAndUnload;
    platform::shell::onTerminationRequest(vd::shell::hideSaveAndUnload);
    return QApplication::exec();
}
