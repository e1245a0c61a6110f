#include "updater/pullwick/ending_signals.h"

#include "platform/shell/ending_signals.h"
#include "updater/pullwick/downloader_state.h"

#include <QString>

#include <cstdio>

namespace pullwick {

namespace {

// What the run had not done when the signal came; empty when no signal ended it.
QString s_cut;

QString whatIsNotDone()
{
    const DownloaderState& state = downloader();
    if (!state.ListDone)
        return QStringLiteral("the update list was not downloaded");
    if (!state.DownloadChosen)
        return QStringLiteral("no update had been chosen for download");
    const int unstored = state.StartedDownloads - state.StoredPatches;
    return QStringLiteral("%1 of %2 chosen updates were not stored; they are offered again at the next run")
        .arg(unstored)
        .arg(state.StartedDownloads);
}

} // namespace

void endOnSignals()
{
    platform::shell::onEndingSignals([](int) {
        if (s_cut.isEmpty() && !programEnded())
            s_cut = whatIsNotDone();
        endProgram();
    });
}

void tellWhatTheSignalCut()
{
    if (!s_cut.isEmpty())
        std::fprintf(stderr, "Pullwick: ended by the session: %s.\n", qPrintable(s_cut));
}

} // namespace pullwick
