// The data processor without its window: the queue of import files of the
// current market's incoming folder, the run that parses and merges them
// into the price files, and the state that the window shows. The window
// (CD_frmDataProcessor) drives it: it opens the queue, passes the options
// of its check boxes, relays "stop after this file", and wires the hooks
// to its progress bars, status line, the exception list and the alert check.
//
// The folders are the current market's IncomingPath, ExcludedPath and
// PriceDataPath; processed files go to IncomingPath + "Processed/".
//
// A run takes the queued files in order and groups consecutive files into
// batches (up to a bound on the bars held in memory); each batch is merged
// into the price files, and only then are its files moved to "Processed",
// so a run that is cut short leaves every file whose bars are not all
// written in the incoming folder. The price files a batch cut short had
// begun to change are put back by the next start or run (ImportJournal).
// Importing a file again gives the same price files, so such a file is
// simply imported on the next run.
//
// Files are read and parsed ahead on worker threads (ParseAhead), and the
// symbols of a large batch are merged on them too (ImportBatch); moving the
// files, and every hook, runs on the calling thread.
#pragma once

#include "vd/market_data/market_data_context.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vd {

struct ImportRunOptions {
    // Prices in the files are cents.
    bool priceInCents = true;
    // Merge only the bars of `prioritySymbols` (none when it is empty).
    bool usePrioritySymbols = false;
    QStringList prioritySymbols;
};

struct DataProcessorHooks {
    // One line for the exception list (CD_frmExceptionHandler.EXCEPTION_Add).
    std::function<void(const QString& message)> exception;
    // File k of q is being processed (picFiles).
    std::function<void(int current, int total)> filesComplete;
    // Bars merged of the current batch (picProgress). The window lets
    // pending events run here, so its "stop" box can be ticked.
    std::function<void(qint64 current, qint64 total)> percentageComplete;
    // The status line changed (lblCurrentFile).
    std::function<void(const QString& text)> statusChanged;
    // The platform's own message box, for the date-order warning.
    MessageBoxHook platformMessageBox;
};

class DataProcessorEngine {
public:
    static const QString kNoFilesToProcess;  // "No files to process"
    static const QString kAllFilesProcessed; // "All files processed..."

    explicit DataProcessorEngine(DataProcessorHooks hooks);

    // Opening: queues every incoming file whose name ends exactly in ".txt"
    // or ".sez" and moves every other file to the Excluded folder with a
    // "[FILE EXCLUDED]" line. An empty queue shows "No files to process".
    // Names are taken as the file system's bytes; a name that is not UTF-8
    // is shown with "?" for what cannot be decoded.
    void openIncoming();

    // The run of the Start button's timer: the date-order test, the queue,
    // then the alert check (not when the program is to end).
    void run(const ImportRunOptions& options, const QDate& today);
    // Processes the queue: every file is parsed, merged and moved to
    // "Processed"; stops after the current file when asked to, or when the
    // program is to end (endingRequested). The queue is
    // empty afterwards; files left unprocessed stay in the incoming folder.
    // A file that cannot be read (not a regular file, no permission, over
    // 256 MB) gets one "[DATA ERROR]" line and moves to the Excluded folder.
    // Bars dated more than a week after today are refused.
    void processFiles(const ImportRunOptions& options);

    // "Stop after this file"; may change while a run is in progress.
    void setStopAfterCurrentFile(bool stop) { m_stopAfterCurrentFile = stop; }

    const QStringList& fileQueue() const { return m_fileQueue; }
    const QString& statusLine() const { return m_statusLine; }
    bool importRunning() const { return m_importRunning; }
    // A run has begun on a non-empty queue since the window opened.
    bool importDone() const { return m_importDone; }
    // Exit asks first unless every file was processed.
    bool exitNeedsConfirmation() const { return m_statusLine != kAllFilesProcessed; }

    // Most bars parsed ahead of merging (a batch may exceed it by one file).
    void setBatchBarLimit(std::size_t bars) { m_batchBarLimit = bars; }

private:
    void processQueue(const ImportRunOptions& options);
    void setStatus(const QString& text);
    void exception(const QString& message) const;

    DataProcessorHooks m_hooks;
    QStringList m_fileQueue;                // as shown
    std::vector<QByteArray> m_queuedNames;   // the same in the file system's bytes
    QString m_statusLine;
    bool m_importRunning = false;
    bool m_importDone = false;
    bool m_stopAfterCurrentFile = false;
    std::size_t m_batchBarLimit = std::size_t{1} << 20;
};

} // namespace vd
