// Entry point of the main program: the one window of the interface, then the
// program's own entry, which starts everything behind the splash window.
#include "platform/browser/web_engine_start.h"
#include "platform/shell/display_loss.h"
#include "platform/shell/ending_signals.h"
#include "platform/shell/instance_marker.h"
#include "platform/ui/main_window.h"
#include "platform/ui/nested_loops.h"
#include "platform/ui/program_fonts.h"
#include "platform/ui/program_style.h"
#include "vd/shell/program_application.h"
#include "vd/shell/shut_down.h"
#include "vd/shell/startup.h"

int main(int argc, char* argv[])
{
    platform::browser::prepareWebEngine();
    platform::shell::prepareDisplayConnection();
    vd::shell::ProgramApplication app(argc, argv);
    // A display that goes away during the start ends the process with the
    // status that says so; there is nothing to save yet.
    platform::shell::onDisplayLost({});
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
    // The window's close ends the program as its Exit does: hidden, saved,
    // every form unloaded. The session's signals (SIGTERM at log-out,
    // SIGHUP, Ctrl+C) end it whatever runs, once the work under way has
    // stopped at a safe point. The display's loss saves the same, without a
    // window.
    window.onCloseRequest = vd::shell::hideSaveAndUnload;
    platform::shell::onEndingSignals([](int) { vd::shell::endWithTheSession(); });
    platform::shell::onDisplayLost(vd::shell::saveWithoutDisplay, vd::shell::unloadWithoutDisplay);
    const int status = platform::ui::runApplicationLoop();
    platform::shell::onDisplayLost({});
    vd::shell::endToolkitObjects();
    return status;
}
