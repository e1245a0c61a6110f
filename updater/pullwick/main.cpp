// The update downloader Pullwick: fetches the update list, lets the user
// choose, and downloads the chosen patches for the launcher. It reads no
// command line.
#include "platform/shell/display_loss.h"
#include "platform/ui/nested_loops.h"
#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/ending_signals.h"
#include "updater/pullwick/modDownloadUpdates.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    int status = 0;
    {
        platform::shell::prepareDisplayConnection();
        QApplication application(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Pullwick"));
        QApplication::setQuitOnLastWindowClosed(false);
        pullwick::downloader().EndHook = [] { QCoreApplication::exit(0); };
        pullwick::endOnSignals();
        // With the display gone the run ends while the toolkit still lives,
        // and the process ends with the status that says why.
        platform::shell::onDisplayLost(pullwick::endWithoutDisplay, pullwick::closeWindowsWithoutDisplay);
        pullwick::modDownloadUpdates::Main();
        status = pullwick::programEnded() ? 0 : platform::ui::runApplicationLoop();
        // Every window goes while the application object still exists.
        pullwick::resetDownloader();
    }
    pullwick::tellWhatTheSignalCut();
    return status;
}
