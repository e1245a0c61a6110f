#include "vd/market_data/import_batch.h"

#include "vd/core/record_codec.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/regional_settings.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_replacement_batch.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/import_journal.h"
#include "vd/market_data/ordered_tasks.h"
#include "vd/market_data/price_file_image.h"
#include "vd/market_data/weekday_merge.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <fcntl.h>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <unordered_set>

namespace vd {

namespace {

// Progress is reported after this many bars (and at the end).
constexpr qint64 kProgressStep = 1024;
// Batches of fewer bars (a few symbols' corrections) are merged on the
// calling thread alone: starting threads would cost more than it saves. An
// evening's file (a bar for each of the market's symbols) is merged side by
// side, so that the one flush at its end is most of what the user waits for.
constexpr qint64 kThreadsFrom = 1024;

// Only the characters that the import formats take for a symbol (\w) ever
// reach a file name.
bool isImportSymbol(std::string_view symbol)
{
    if (symbol.empty())
        return false;
    return std::all_of(symbol.begin(), symbol.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// An add at the end of a price file that a kill cut short leaves part of a
// record there: the file is cut back to its last whole record before the
// merge reads it, and the bars of the cut records are merged again.
// False when it cannot be cut.
bool cutBackTornAppend(DataFile& file)
{
    const qint64 torn = file.size() % kPriceRecordLength;
    return torn == 0 || !file.isWritable() || file.cutBackTo(file.size() - torn);
}

// The exception listed for a symbol whose price file is left as it is.
// What a batch whose files cannot all reach the disk leaves undone: the
// journal stays, so that what was added is undone before it is read.
const QString kImportStopped = QStringLiteral("The import stopped: its files stay in the incoming folder, and the next "
                                              "import adds them again.");

QString unusablePriceFile(const QString& problem, const QString& symbol)
{
    return QStringLiteral("[DATA ERROR] ") + problem + QStringLiteral(" It is left as it is; the bars of ") + symbol
           + QStringLiteral(" were not imported.");
}

// The price folder held open, through its guard, while a batch merges into
// its files: every price file is opened through it, so that a link swapped
// in for the folder during the import leads nowhere; and one flush of its
// file system makes the records added at the end of its files reach the
// disk, and reports a write-back error of any of them, before the import
// files of the batch leave the incoming folder.
class AppendedFiles {
public:
    explicit AppendedFiles(const QString& folder) : m_folder(GuardedFolder::open(installationFolder(), folder))
    {
    }

    const GuardedFolder& folder() const { return m_folder; }
    // Set by the merges of the symbols whose files grew.
    std::atomic<bool>& appended() { return m_appended; }
    bool flush() const
    {
        return !m_appended || (m_folder.isOpen() && seams().Files.flushFileSystem(m_folder.descriptor()));
    }

private:
    GuardedFolder m_folder;
    std::atomic<bool> m_appended{false};
};

QString textOf(std::string_view bytes) { return fromCp1252(QByteArrayView(bytes.data(), qsizetype(bytes.size()))); }

QString priceFileName(std::string_view symbol) { return QLatin1Char('_') + textOf(symbol) + QStringLiteral(".vdd"); }

} // namespace

struct ImportBatch::SymbolGroups {
    std::vector<std::vector<BarRef>> groups; // each symbol's bars, in file order
    qint64 total = 0;
};

ParsedFile ImportBatch::parseFile(const QByteArray& nativePath, const QString& name,
                                  const std::vector<modDataProcessor::ImportFormat>& formats,
                                  const modDataProcessor::ParseOptions& options,
                                  modDataProcessor::ParsedBars bars)
{
    ParsedFile parsed;
    parsed.name = name;
    parsed.bars = std::move(bars);
    parsed.bars.clear();
    QByteArray text;
    parsed.unreadable = modDataProcessor::readImportFile(nativePath, text);
    // The bars grow with the bars found, never with the lines (a file may
    // be all empty lines).
    modDataProcessor::parseImportText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                      name, formats, options, parsed.bars,
                                      [&](const QString& message) { parsed.exceptions.append(message); });
    return parsed;
}

void ImportBatch::add(ParsedFile file, const ExceptionHook& exception)
{
    if (exception)
        for (const QString& message : file.exceptions)
            exception(message);
    file.exceptions.clear();
    m_barCount += file.bars.size();
    m_files.push_back(std::move(file));
}

ImportBatch::SymbolGroups ImportBatch::groupBySymbol(const QStringList* prioritySymbols) const
{
    std::unordered_set<std::string> wanted;
    if (prioritySymbols)
        for (const QString& symbol : *prioritySymbols)
            wanted.insert(toCp1252(trimBlanks(symbol)).toStdString());
    constexpr std::uint32_t kPassedOver = UINT32_MAX;
    SymbolGroups result;
    std::unordered_map<std::string, std::uint32_t> groupOf;
    std::string key;
    const auto groupFor = [&](const PriceRecord& bar, std::size_t room) {
        key.assign(bar.Symbol.trimmedBytes());
        if (prioritySymbols && !wanted.contains(key))
            return kPassedOver;
        const auto [entry, added] = groupOf.try_emplace(key, static_cast<std::uint32_t>(result.groups.size()));
        if (added)
            result.groups.emplace_back().reserve(room);
        return entry->second;
    };
    // Files of consecutive days list their symbols mostly in the same order:
    // a bar whose symbol is that of the bar at its place in the file before
    // joins that bar's group without a look-up.
    std::vector<std::uint32_t> groupsBefore, groups;
    for (std::size_t f = 0; f < m_files.size(); ++f) {
        const auto& bars = m_files[f].bars;
        const auto* before = f > 0 ? &m_files[f - 1].bars : nullptr;
        groups.resize(bars.size());
        // A symbol of the first file mostly has a bar in each file: its
        // group gets room for its share of the batch's bars.
        const std::size_t room = f == 0 && !bars.empty() ? std::min(m_files.size(), m_barCount / bars.size()) : 0;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const bool asBefore = i < groupsBefore.size() && (*before)[i].bar.Symbol == bars[i].bar.Symbol;
            groups[i] = asBefore ? groupsBefore[i] : groupFor(bars[i].bar, room);
            if (groups[i] == kPassedOver)
                continue;
            result.groups[groups[i]].push_back({static_cast<std::uint32_t>(f), static_cast<std::uint32_t>(i)});
            ++result.total;
        }
        std::swap(groupsBefore, groups);
    }
    return result;
}

bool ImportBatch::merge(const QString& priceFolder, const QStringList* prioritySymbols,
                        const ExceptionHook& exception, const ProgressHook& progress, const SpentBarsHook& spent,
                        int workers)
{
    const SymbolGroups symbols = groupBySymbol(prioritySymbols);
    const std::size_t count = symbols.groups.size();
    std::vector<std::vector<RefusedBar>> refused(count);
    std::vector<std::optional<QString>> unusable(count);
    qint64 done = 0;
    qint64 reported = 0;
    // A price folder refused, or a journal that cannot be written, stops
    // the batch before anything changes: it is listed, and none of the
    // batch is stored.
    const auto unstarted = [&](const QString& problem) {
        if (exception)
            exception(QStringLiteral("[FILE ERROR] ") + problem + QStringLiteral(" Nothing of this batch was imported."));
        forgetFiles(spent);
        return false;
    };
    AppendedFiles appended(priceFolder);
    if (!appended.folder().isOpen())
        return unstarted(appended.folder().refusal());
    // The price files' lengths are noted before any of them changes, so
    // that a batch cut short can be undone before anything reads them.
    ImportJournal journal;
    if (const std::optional<QString> problem = journal.begin(priceFolder, priceFileNames(symbols)))
        return unstarted(*problem);
    FileReplacementBatch replaced;
    {
        // Each symbol's price file is its own, so the symbols are merged side
        // by side; their refusals and progress are passed on here, in order.
        const int helpers = symbols.total >= kThreadsFrom ? workers - 1 : 0;
        OrderedTasks tasks(count, helpers, [&](std::size_t s) {
            unusable[s] = mergeSymbol(priceFolder, appended.folder(), symbols.groups[s], refused[s], replaced,
                                      appended.appended());
        });
        for (std::size_t s = 0; s < count; ++s) {
            const std::exception_ptr error = tasks.wait(s);
            for (const RefusedBar& bar : refused[s])
                report(bar, exception);
            if (unusable[s] && exception)
                exception(*unusable[s]);
            if (error)
                std::rethrow_exception(error);
            done += static_cast<qint64>(symbols.groups[s].size());
            if (progress && done - reported >= kProgressStep) {
                progress(done, symbols.total);
                reported = done;
            }
        }
        // The bars are let go on the helpers while the files are placed.
        tasks.share(m_files.size(), [&](std::size_t f) { spend(f, spent); });
        if (!appended.flush() || !replaced.place())
            failWritingIn(priceFolder, errno, kImportStopped);
    }
    if (!journal.end())
        failWritingIn(core().SettingsPath, errno, kImportStopped);
    if (progress && symbols.total > 0 && reported != done)
        progress(done, symbols.total);
    forgetFiles({});
    return std::none_of(unusable.begin(), unusable.end(), [](const auto& problem) { return problem.has_value(); });
}

void ImportBatch::spend(std::size_t file, const SpentBarsHook& spent)
{
    if (spent)
        spent(std::move(m_files[file].bars));
}

void ImportBatch::forgetFiles(const SpentBarsHook& spent)
{
    for (std::size_t f = 0; f < m_files.size(); ++f)
        spend(f, spent);
    m_files.clear();
    m_barCount = 0;
}

std::vector<QString> ImportBatch::priceFileNames(const SymbolGroups& symbols) const
{
    std::vector<QString> names;
    names.reserve(symbols.groups.size());
    for (const std::vector<BarRef>& bars : symbols.groups)
        if (const std::string_view symbol = parsed(bars.front()).bar.Symbol.trimmedBytes(); isImportSymbol(symbol))
            names.push_back(priceFileName(symbol));
    return names;
}

std::optional<QString> ImportBatch::mergeSymbol(const QString& priceFolder, const GuardedFolder& prices, const std::vector<BarRef>& bars,
                              std::vector<RefusedBar>& refused, FileReplacementBatch& replaced,
                              std::atomic<bool>& appended) const
{
    const std::string_view symbolBytes = parsed(bars.front()).bar.Symbol.trimmedBytes();
    if (!isImportSymbol(symbolBytes)) {
        for (BarRef bar : bars)
            refused.push_back({bar, Refusal::InvalidSymbol});
        return std::nullopt;
    }
    const QString name = priceFileName(symbolBytes);
    const QString path = inFolder(priceFolder, name);
    const QString symbol = textOf(symbolBytes);
    // Open for adding at the end too, so that a day appended to a long
    // history costs one open: the merge reads only the records it needs.
    DataFile file(prices, name, DataFile::Access::ReadAppend);
    if (!file.isOpen() && file.exists())
        return unusablePriceFile(damaged_file::unopenedText(path, file.openError()), symbol);
    if (!cutBackTornAppend(file))
        return unusablePriceFile(damaged_file::unwrittenText(path, errno), symbol);
    PriceFileImage image = file.isOpen() ? PriceFileImage(file, path) : PriceFileImage();
    // A symbol's bars lie one in each file: fetch them a few bars ahead.
    constexpr std::size_t kAhead = 8;
    try {
        for (std::size_t k = 0; k < bars.size(); ++k) {
            if (k + kAhead < bars.size()) {
                const char* next = reinterpret_cast<const char*>(&parsed(bars[k + kAhead]));
                __builtin_prefetch(next);
                __builtin_prefetch(next + sizeof(modDataProcessor::ParsedBar) - 1);
            }
            const BarRef bar = bars[k];
            const MergeResult result = mergeBar(image, parsed(bar).bar);
            if (result == MergeResult::OutOfRange)
                refused.push_back({bar, Refusal::OutOfRange});
            else if (result == MergeResult::ChangeTooLarge)
                refused.push_back({bar, Refusal::ChangeTooLarge});
        }
    } catch (const UnusablePlace& place) {
        // A price file that fails part way through its reading is listed
        // like one that cannot be opened; the other symbols go on.
        refused.clear();
        return unusablePriceFile(place.problem(), symbol);
    }
    if (!image.isChanged())
        return std::nullopt;
    // A file that only grew gets its new records added at its end; any other
    // change replaces the file whole, flushed with the others of the batch.
    const bool appends = file.isOpen() && image.onlyGrew();
    if (appends)
        appended = true;
    const bool written =
        appends ? file.append(qint64(image.originalSize()), image.appended())
                : replaced.add(path, QByteArrayView(image.bytes().data(), qsizetype(image.bytes().size())));
    // A file open for reading alone refuses the records added at its end:
    // the cause is that of its refused open for writing.
    const int cause = appends && !file.isWritable() ? file.writeError() : errno;
    if (!written)
        return unusablePriceFile(damaged_file::unwrittenText(path, cause), symbol);
    return std::nullopt;
}

void ImportBatch::report(const RefusedBar& refused, const ExceptionHook& exception) const
{
    if (!exception)
        return;
    const PriceRecord& record = parsed(refused.bar).bar;
    const QString symbol = textOf(record.Symbol.trimmedBytes());
    const QString detail =
        refused.why == Refusal::InvalidSymbol
            ? QLatin1Char('"') + symbol + QStringLiteral("\" is not a valid symbol.")
            : QStringLiteral("the bar of ") + symbol + QStringLiteral(" on ")
                  + RegionalSettings::current().shortDate(dateFromOle(record.Date))
                  + (refused.why == Refusal::OutOfRange
                         ? QStringLiteral(" lies too far from the first record of its price file.")
                         : QStringLiteral(" changes too much from its neighbour's close for a price."));
    exception(QStringLiteral("[DATA ERROR] ") + barLocation(refused.bar) + QStringLiteral(": ") + detail);
}

QString ImportBatch::barLocation(BarRef bar) const
{
    return m_files[bar.file].name + QStringLiteral(", line ") + QString::number(parsed(bar).line);
}

} // namespace vd
