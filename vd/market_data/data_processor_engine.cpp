#include "vd/market_data/data_processor_engine.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_replacement_batch.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"
#include "vd/core/long_work.h"
#include "vd/core/modMain.h"
#include "vd/core/regional_settings.h"
#include "vd/core/seams_context.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/import_batch.h"
#include "vd/market_data/import_journal.h"
#include "vd/market_data/modDataProcessor.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data/parse_ahead.h"
#include "vd/market_data/shown_text.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vd {

namespace {

constexpr const char* kModule = "CD_frmDataProcessor";
// Days after today up to which a bar's date is taken.
constexpr int kFutureDays = 7;

bool isImportFileName(const QByteArray& name) { return name.endsWith(".txt") || name.endsWith(".sez"); }

QByteArray incomingPath(const QByteArray& name)
{
    return QFile::encodeName(inFolder(core().IncomingPath, QString())) + name;
}

// After a rename that reported success: the incoming name is gone, or it
// is a second link to the file now at `target` (rename does nothing between
// two links to one file), which is then removed. False when it stays.
bool incomingNameGone(const QByteArray& source, const QByteArray& target)
{
    struct stat left {}, moved {};
    if (::lstat(source.constData(), &left) != 0)
        return errno == ENOENT;
    if (::lstat(target.constData(), &moved) != 0 || left.st_dev != moved.st_dev || left.st_ino != moved.st_ino)
        return false;
    return ::unlink(source.constData()) == 0 || errno == ENOENT;
}

// Moves an incoming file (named in the file system's bytes) into `folder`,
// which is created when missing, replacing a file of that name there:
// renamed in one step, or copied and deleted when the folder lies on
// another file system. Both folders are reached through their guards (never
// writable by others, never through a link), so a link swapped in for either
// moves nothing from or to a place elsewhere. False when it cannot be moved.
bool moveIncomingFile(const QByteArray& name, const QString& folder)
{
    const GuardedFolder into = GuardedFolder::open(installationFolder(), folder);
    const GuardedFolder incoming = GuardedFolder::reach(installationFolder(), core().IncomingPath);
    if (!into.isOpen() || !incoming.isOpen())
        return false;
    const QByteArray source = QFile::encodeName(incoming.handlePath()) + name;
    const QByteArray target = QFile::encodeName(into.handlePath()) + name;
    if (std::rename(source.constData(), target.constData()) == 0)
        return incomingNameGone(source, target);
    if (errno != EXDEV || QFile::encodeName(QFile::decodeName(name)) != name)
        return false;
    modMain::RENAME_File(QFile::decodeName(source), QFile::decodeName(target));
    return !QFile::exists(QFile::decodeName(source));
}

// Why an import file could not be moved into `folder`, just after the
// move failed: the folder refused (a link, a file at its name), or the
// system's reason, with the folders it was to move between.
QString moveRefusal(const QString& folder)
{
    const int error = errno;
    const GuardedFolder into = GuardedFolder::open(installationFolder(), folder);
    if (!into.isOpen())
        return into.refusal();
    const auto shown = [](const QString& path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); };
    return QStringLiteral("it cannot be moved from %1 into %2: %3.")
        .arg(shown(core().IncomingPath), shown(folder), QString::fromLocal8Bit(std::strerror(error)));
}

// The folders whose entries moves of incoming files changed, flushed in one
// go once a group of moves is done: a move reported done then survives a
// power cut instead of bringing its file back to the incoming folder.
class MovedFolders {
public:
    void movedInto(const QString& folder)
    {
        m_folders.insert(core().IncomingPath);
        m_folders.insert(folder);
    }
    void flush()
    {
        for (const QString& folder : m_folders)
            if (!seams().Files.syncFolder(folder))
                failWritingIn(folder, errno,
                              QStringLiteral("The files just moved there may come back to the incoming folder after "
                                             "a power cut."));
        m_folders.clear();
    }

private:
    std::set<QString> m_folders;
};

// An entry of the open incoming folder that the data processor looks at:
// every entry but hidden ones, folders and the folders it moves files into
// (whatever stands at their names), and folders named like import files
// (which are then refused as not regular files), in byte order of names.
std::vector<QByteArray> incomingEntries(const GuardedFolder& incoming)
{
    std::vector<QByteArray> names;
    for (const std::string& entry : posix_file::entryNames(incoming.descriptor())) {
        const QByteArray name = QByteArray::fromStdString(entry);
        if (name.startsWith('.') || name == folders::kProcessed || name == folders::kExcluded)
            continue;
        struct stat info {};
        const bool isFolder = ::fstatat(incoming.descriptor(), name.constData(), &info, 0) == 0 && S_ISDIR(info.st_mode);
        if (!isFolder || isImportFileName(name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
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
        m_queuedNames.clear();
        m_importDone = false;
        // A refused incoming folder is listed and read from no further.
        const GuardedFolder incoming = GuardedFolder::openIfPresent(installationFolder(), core().IncomingPath);
        if (!incoming.refusal().isEmpty())
            exception(QStringLiteral("[FILE ERROR] ") + incoming.refusal() + QStringLiteral(" No files were imported."));
        MovedFolders moved;
        for (const QByteArray& name : incoming.isOpen() ? incomingEntries(incoming) : std::vector<QByteArray>{}) {
            const QString shown = shownFileName(name);
            if (isImportFileName(name)) {
                m_fileQueue.append(shown);
                m_queuedNames.push_back(name);
            } else {
                exception(QStringLiteral("[FILE EXCLUDED] ") + shown
                          + QStringLiteral(" does not appear to be of a valid format."));
                if (moveIncomingFile(name, core().ExcludedPath))
                    moved.movedInto(core().ExcludedPath);
            }
        }
        moved.flush();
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
    if (endingRequested()) {
        tellNotDone(QStringLiteral("The alert check after the import did not run; it runs after the next import."));
        return;
    }
    // The program's alert check lies above the market data: the shell's hook.
    callHook(windowHooks().checkAllAlerts);
}

void DataProcessorEngine::processFiles(const ImportRunOptions& options)
{
    guarded(kModule, "PARSER_ProcessFiles", [&] {
        const RunningFlag running(m_importRunning);
        processQueue(options);
    });
    m_fileQueue.clear();
    m_queuedNames.clear();
    modStockData::LoadedPrices().reset();
}

void DataProcessorEngine::processQueue(const ImportRunOptions& options)
{
    const auto formats = modDataProcessor::PARSER_Init();
    modDataProcessor::ParseOptions parse;
    parse.priceInCents = options.priceInCents;
    parse.decimalPoint = RegionalSettings::current().decimalPoint().toLatin1();
    // Bars more than a week ahead of today lie in the future.
    parse.latestDate = std::floor(currentDateTime()) + kFutureDays;
    const QStringList* priority = options.usePrioritySymbols ? &options.prioritySymbols : nullptr;
    const auto exceptionHook = [this](const QString& message) { exception(message); };
    const int total = static_cast<int>(m_fileQueue.size());
    if (total > 0)
        m_importDone = true;
    // What an import cut short left: records added at the end of price
    // files, and price files written beside the ones they were to replace.
    // A journal's name blocked by something else stops no import: it is
    // listed with the exceptions, and the import goes on without a journal.
    // Any other problem with the import cut short is listed and stops this
    // run, before anything changes: its files stay in the incoming folder.
    if (const std::optional<QString> problem = ImportJournal::undoInterrupted()) {
        exception(*problem);
        if (!ImportJournal::blocked()) {
            exception(QStringLiteral("[FILE ERROR] Nothing was imported; the files stay in the incoming folder."));
            return;
        }
    }
    FileReplacementBatch::removeLeftovers(core().PriceDataPath);

    // Files are read and parsed ahead on worker threads, and a large batch
    // is merged on them; moving the files and the hooks happen here, in order.
    std::vector<QueuedFile> files;
    for (int k = 0; k < total; ++k)
        files.push_back({incomingPath(m_queuedNames[std::size_t(k)]), m_fileQueue[k]});
    // Counted once, before this run's own threads keep any core busy.
    const int workers = importWorkers();
    ParseAhead ahead(std::move(files), formats, parse, workers);

    ImportBatch batch;
    std::vector<QByteArray> batchNames;
    MovedFolders moved;
    // Writes the batch's bars, giving their memory back to the workers, then
    // lets its files go.
    const auto commit = [&] {
        const bool stored =
            batch.merge(core().PriceDataPath, priority, exceptionHook, m_hooks.percentageComplete,
                        [&ahead](modDataProcessor::ParsedBars bars) { ahead.recycle(std::move(bars)); }, workers);
        // A file whose bars could not all be stored, or that cannot be
        // moved, stays in the incoming folder: importing it again stores
        // what is missing and changes nothing else.
        for (const QByteArray& name : batchNames) {
            if (!stored)
                exception(QStringLiteral("[FILE ERROR] ") + shownFileName(name)
                          + QStringLiteral(" was not wholly imported; it stays in the incoming folder, to be "
                                           "imported again."));
            else if (moveIncomingFile(name, core().ProcessedPath))
                moved.movedInto(core().ProcessedPath);
            else
                exception(QStringLiteral("[FILE ERROR] ") + shownFileName(name)
                          + QStringLiteral(" was imported but stays in the incoming folder: ")
                          + moveRefusal(core().ProcessedPath));
        }
        moved.flush();
        batchNames.clear();
    };

    for (int k = 0; k < total; ++k) {
        const QString& name = m_fileQueue[k];
        if (m_hooks.filesComplete)
            m_hooks.filesComplete(k + 1, total);
        setStatus(name.trimmed());
        try {
            ParsedFile parsed = ahead.take(k);
            if (parsed.unreadable) {
                // Reported once and set aside, so that it does not stop
                // this run or the next ones; left in place when it cannot
                // be moved.
                exception(QStringLiteral("[DATA ERROR] ") + name + QStringLiteral(": ") + *parsed.unreadable);
                if (moveIncomingFile(m_queuedNames[std::size_t(k)], core().ExcludedPath))
                    moved.movedInto(core().ExcludedPath);
            } else {
                batch.add(std::move(parsed), exceptionHook);
                batchNames.push_back(m_queuedNames[std::size_t(k)]);
            }
        } catch (...) {
            commit(); // the files before this one are complete
            throw;
        }
        // The file in hand is finished first: its batch is written whole.
        const bool stop = m_stopAfterCurrentFile || endingRequested();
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
