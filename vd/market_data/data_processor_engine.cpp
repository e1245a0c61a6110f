#include "vd/market_data/data_processor_engine.h"

#include "vd/core/regional_settings.h"
#include "vd/market_data/data_file_error.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/import_batch.h"
#include "vd/market_data/modStockData.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace vd {

namespace {

constexpr const char* kModule = "CD_frmDataProcessor";

bool isImportFileName(const QString& name)
{
    return name.endsWith(QStringLiteral(".txt")) || name.endsWith(QStringLiteral(".sez"));
}

// Clears a flag when the run ends, also by an exception.
struct RunningFlag {
    explicit RunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    bool& m_flag;
};

} // namespace

const QString DataProcessorEngine::kNoFilesToProcess = QStringLiteral("No files to process");
const QString DataProcessorEngine::kAllFilesProcessed = QStringLiteral("All files processed...");

DataProcessorEngine::DataProcessorEngine(MarketPaths paths, DataProcessorHooks hooks)
    : m_paths(std::move(paths)), m_hooks(std::move(hooks))
{
}

void DataProcessorEngine::openIncoming()
{
    m_fileQueue.clear();
    m_importDone = false;
    const QStringList names = QDir(m_paths.incoming).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (isImportFileName(name)) {
            m_fileQueue.append(name);
        } else if (!name.isEmpty()) {
            exception(QStringLiteral("[FILE EXCLUDED] ") + name
                      + QStringLiteral(" does not appear to be of a valid format."));
            moveFile(name, m_paths.excluded);
        }
    }
    if (m_fileQueue.isEmpty())
        setStatus(kNoFilesToProcess);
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
    const RunningFlag running(m_importRunning);
    const auto formats = modDataProcessor::PARSER_Init();
    const modDataProcessor::ParseOptions parse{options.priceInCents,
                                               RegionalSettings::current().decimalPoint().toLatin1()};
    const QStringList* priority = options.usePrioritySymbols ? &options.prioritySymbols : nullptr;
    const auto exceptionHook = [this](const QString& message) { exception(message); };
    const int total = static_cast<int>(m_fileQueue.size());
    if (total > 0)
        m_importDone = true;

    ImportBatch batch;
    // Writes the batch's bars, makes them durable, then lets its files go.
    const auto commit = [&] {
        batch.merge(m_paths.priceData, priority, exceptionHook, m_hooks.percentageComplete);
        if (!batch.fileNames().isEmpty() && !syncFolderFileSystem(m_paths.priceData))
            throw DataFileError(kModule, "WRITE_StockData",
                                QStringLiteral("Cannot make the price files in %1 durable.").arg(m_paths.priceData));
        for (const QString& name : batch.fileNames())
            moveFile(name, m_paths.processed());
        batch.clear();
    };

    bool stopped = false;
    for (int k = 0; k < total && !stopped; ++k) {
        const QString& name = m_fileQueue[k];
        if (m_hooks.filesComplete)
            m_hooks.filesComplete(k + 1, total);
        setStatus(name.trimmed());
        try {
            batch.addFile(MarketPaths::inFolder(m_paths.incoming, name), name, formats, parse, exceptionHook);
        } catch (const DataFileError&) {
            commit(); // the files before this one are complete
            throw;
        }
        stopped = m_stopAfterCurrentFile;
        if (stopped || k + 1 == total || batch.barCount() >= m_batchBarLimit)
            commit();
    }
    if (!stopped)
        setStatus(kAllFilesProcessed);
    m_fileQueue.clear();
    modStockData::LoadedPrices().reset();
}

void DataProcessorEngine::setStatus(const QString& text)
{
    m_statusLine = text;
    if (m_hooks.statusChanged)
        m_hooks.statusChanged(text);
}

void DataProcessorEngine::moveFile(const QString& name, const QString& folder) const
{
    const QString source = MarketPaths::inFolder(m_paths.incoming, name);
    const QString target = MarketPaths::inFolder(folder, name);
    QDir().mkpath(folder);
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        throw DataFileError(kModule, "PARSER_ProcessFiles", QStringLiteral("Cannot move %1 to %2.").arg(source, folder));
}

void DataProcessorEngine::exception(const QString& message) const
{
    if (m_hooks.exception)
        m_hooks.exception(message);
}

} // namespace vd
