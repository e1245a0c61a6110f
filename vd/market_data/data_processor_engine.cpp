#include "vd/market_data/data_processor_engine.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/import_batch.h"
#include "vd/market_data/modDataProcessor.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data/parse_ahead.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>

namespace vd {

namespace {

constexpr const char* kModule = "CD_frmDataProcessor";

bool isImportFileName(const QString& name)
{
    return name.endsWith(QStringLiteral(".txt")) || name.endsWith(QStringLiteral(".sez"));
}

QString processedFolder() { return inFolder(core().IncomingPath, QStringLiteral("Processed/")); }

// Moves an incoming file into `folder` (which is created when missing),
// replacing a file of that name there: renamed in one step, or copied and
// deleted when the folder lies on another file system.
void moveIncomingFile(const QString& name, const QString& folder)
{
    const QString source = inFolder(core().IncomingPath, name);
    const QString target = inFolder(folder, name);
    QDir().mkpath(folder);
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return;
    if (errno != EXDEV)
        VD_FAIL(QStringLiteral("Cannot move %1 to %2.").arg(source, folder));
    modMain::RENAME_File(source, target);
}

// Sets a flag for the length of a run, also one that ends by an exception.
struct RunningFlag {
    explicit RunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    bool& m_flag;
};

} // namespace

const QString DataProcessorEngine::kNoFilesToProcess = QStringLiteral("No files to process");
const QString DataProcessorEngine::kAllFilesProcessed = QStringLiteral("All files processed...");

DataProcessorEngine::DataProcessorEngine(DataProcessorHooks hooks) : m_hooks(std::move(hooks)) {}

void DataProcessorEngine::openIncoming()
{
    guarded(kModule, "Invoke", [&] {
        m_fileQueue.clear();
        m_importDone = false;
        const QStringList names = QDir(core().IncomingPath).entryList(QDir::Files, QDir::Name);
        for (const QString& name : names) {
            if (isImportFileName(name)) {
                m_fileQueue.append(name);
            } else if (!name.isEmpty()) {
                exception(QStringLiteral("[FILE EXCLUDED] ") + name
                          + QStringLiteral(" does not appear to be of a valid format."));
                moveIncomingFile(name, core().ExcludedPath);
            }
        }
        if (m_fileQueue.isEmpty())
            setStatus(kNoFilesToProcess);
    });
}

void DataProcessorEngine::run(const ImportRunOptions& options, const QDate& today)
{
    // Dates are built from their day, month and year, so the answer does not
    // change the import; the test stays for its warning to the user whose
    // date order cannot be told.
    modDataProcessor::AustDateFormat(today, RegionalSettings::current(), m_hooks.platformMessageBox);
    processFiles(options);
    if (m_hooks.checkAllAlerts)
        m_hooks.checkAllAlerts();
}

void DataProcessorEngine::processFiles(const ImportRunOptions& options)
{
    guarded(kModule, "PARSER_ProcessFiles", [&] {
        const RunningFlag running(m_importRunning);
        processQueue(options);
    });
    m_fileQueue.clear();
    modStockData::LoadedPrices().reset();
}

void DataProcessorEngine::processQueue(const ImportRunOptions& options)
{
    const auto formats = modDataProcessor::PARSER_Init();
    const modDataProcessor::ParseOptions parse{options.priceInCents,
                                               RegionalSettings::current().decimalPoint().toLatin1()};
    const QStringList* priority = options.usePrioritySymbols ? &options.prioritySymbols : nullptr;
    const auto exceptionHook = [this](const QString& message) { exception(message); };
    const int total = static_cast<int>(m_fileQueue.size());
    if (total > 0)
        m_importDone = true;

    ImportBatch batch;
    // Writes the batch's bars, then lets its files go.
    const auto commit = [&] {
        batch.merge(core().PriceDataPath, priority, exceptionHook, m_hooks.percentageComplete);
        for (const QString& name : batch.fileNames())
            moveIncomingFile(name, processedFolder());
        batch.clear();
    };

    // Files are read and parsed ahead on worker threads; everything else
    // (merging, writing, moving, the hooks) happens here, in order.
    ParseAhead ahead(core().IncomingPath, m_fileQueue, formats, parse);
    for (int k = 0; k < total; ++k) {
        const QString& name = m_fileQueue[k];
        if (m_hooks.filesComplete)
            m_hooks.filesComplete(k + 1, total);
        setStatus(name.trimmed());
        try {
            batch.add(ahead.take(k), exceptionHook);
        } catch (...) {
            commit(); // the files before this one are complete
            throw;
        }
        const bool stop = m_stopAfterCurrentFile;
        if (stop || k + 1 == total || batch.barCount() >= m_batchBarLimit)
            commit();
        if (stop)
            return; // the status line keeps this file's name
    }
    setStatus(kAllFilesProcessed);
}

void DataProcessorEngine::setStatus(const QString& text)
{
    m_statusLine = text;
    if (m_hooks.statusChanged)
        m_hooks.statusChanged(text);
}

void DataProcessorEngine::exception(const QString& message) const
{
    if (m_hooks.exception)
        m_hooks.exception(message);
}

} // namespace vd
