#include "updater/pullwick/ending_signals.h"

#include "platform/shell/ending_signals.h"
#include "platform/ui/nested_loops.h"
#include "updater/pullwick/downloader_state.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QString>

#include <algorithm>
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
    // "Download Selected" pressed with nothing ticked chose nothing either.
    // The entries count from 1, past the unused element 0 where there is one.
    const auto chosen = std::count_if(state.Entries.begin() + (state.Entries.empty() ? 0 : 1), state.Entries.end(),
                                      [](const UpdateListEntry& entry) { return entry.isDownloaded(); });
    if (!state.DownloadChosen || chosen == 0)
        return QStringLiteral("no update had been chosen for download");
    return QStringLiteral("%1 of %2 chosen updates were not stored; they are offered again at the next run")
        .arg(chosen - state.StoredPatches)
        .arg(chosen);
}

// Notes what the run had not done as the first end it did not choose comes.
void noteWhatIsCut()
{
    if (s_cut.isEmpty() && !programEnded())
        s_cut = whatIsNotDone();
}

} // namespace

void endOnSignals()
{
    platform::shell::onEndingSignals([](int) {
        noteWhatIsCut();
        endProgram();
    });
}

void endWithoutDisplay()
{
    noteWhatIsCut();
    tellWhatTheSignalCut();
    // The transfer library cancels its unfinished downloads, and removes
    // their partial files, as the application quits: the process ends before
    // the application would say so.
    QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit).invoke(QCoreApplication::instance(), Qt::DirectConnection);
}

void closeWindowsWithoutDisplay()
{
    // A box whose loop runs lower on the stack still uses what it shows:
    // the windows are then left to the process's end.
    if (!platform::ui::nestedLoopRunning())
        resetDownloader();
}

void tellWhatTheSignalCut()
{
    if (!s_cut.isEmpty())
        std::fprintf(stderr, "Pullwick: ended by the session: %s.\n", qPrintable(s_cut));
}

} // namespace pullwick
