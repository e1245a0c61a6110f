// The launcher Vendrel: applies downloaded update patches, or starts the
// main program when none waits. It reads no command line.
#include "updater/vendrel/modMain.h"

#include "platform/shell/display_loss.h"
#include "platform/shell/ending_signals.h"
#include "platform/ui/platform_message_box.h"

#include <QApplication>

#include <exception>

int main(int argc, char* argv[])
{
    platform::shell::prepareDisplayConnection();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrel"));
    // The session's signals end the launcher at its next safe point: every
    // wait is left at once (a run step's among them), the patch in hand is
    // put back, and the main program is not started.
    platform::shell::onEndingSignals([](int) { QCoreApplication::exit(0); });
    // With the display gone the launcher ends while the toolkit still lives,
    // with the status that says why.
    platform::shell::onDisplayLost(vendrel::modMain::endWithoutDisplay);
    try {
        vendrel::modMain::StartLauncher();
    } catch (const std::exception& error) {
        platform::ui::platformMessageBox(QString::fromUtf8(error.what()), QStringLiteral("Vendrel"));
        return 1;
    }
    return 0;
}
