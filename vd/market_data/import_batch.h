// The bars of one or more consecutive import files, merged into the price
// files together. Bars of different symbols touch different files, so the
// batch groups the bars by symbol, keeping each symbol's bars in file
// order, and merges each group into an image of its price file: every price
// file is opened once and written once per batch (its new records added at
// its end when it only grew, else replaced whole), only the records the
// merge needs are read while it only grows, and it ends up with exactly the
// bytes that merging the bars one by one would give. The files replaced
// whole reach the disk together before any of them is renamed into place.
// A large batch merges its symbols on several threads; what the user sees
// (the exception lines, the progress, the error that stops the import) comes
// in the order of the symbols all the same.
#pragma once

#include "vd/market_data/modDataProcessor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <atomic>
#include <vector>

namespace vd {

class FileReplacementBatch;
class GuardedFolder;

// One import file read and parsed: its bars and its exception lines, or
// why it could not be read.
struct ParsedFile {
    QString name;
    modDataProcessor::ParsedBars bars;
    QStringList exceptions;
    std::optional<QString> unreadable;
};

class ImportBatch {
public:
    // Receives one line for the exception list.
    using ExceptionHook = std::function<void(const QString& message)>;
    // Bars merged so far and bars to merge in all.
    using ProgressHook = std::function<void(qint64 done, qint64 total)>;
    // Receives the bars of a file once they are merged, on any thread.
    using SpentBarsHook = std::function<void(modDataProcessor::ParsedBars bars)>;

    // Reads and parses one import file (`nativePath` in the file system's
    // bytes, `name` as shown). Touches nothing shared, so several files can
    // be parsed at once. A file that cannot be read comes back without bars
    // and with the reason. The bars are filled into `bars`, emptied first,
    // so that their memory can be used again.
    static ParsedFile parseFile(const QByteArray& nativePath, const QString& name,
                                const std::vector<modDataProcessor::ImportFormat>& formats,
                                const modDataProcessor::ParseOptions& options,
                                modDataProcessor::ParsedBars bars = {});
    // Adds the file's bars, passing on its exception lines.
    void add(ParsedFile file, const ExceptionHook& exception);

    std::size_t barCount() const { return m_barCount; }

    // Merges the bars into the price files of `priceFolder`, then hands each
    // file's bars to `spent` and empties the batch. With a priority list,
    // only the bars of those symbols are merged (none when the list is
    // empty). The files' lengths are noted first (ImportJournal), and the
    // note removed once the batch is on disk. A symbol whose price file
    // cannot be opened (a link or a folder at its name) or written is listed
    // with the exceptions, its file left as it is, and the others merged.
    // A price folder refused or a note that cannot be written is listed
    // too, and nothing merged. Raises the place error of the folder (price
    // or settings folder, with the system's reason) when the batch cannot be
    // placed or its note removed; no file of the batch is then replaced, and
    // the note stays, so that the next start or import cuts back the records
    // added at the end of files that only grew. The hooks `exception` and
    // `progress` are called on this thread, in the order of the symbols. A
    // large batch is merged on `workers` threads, this one among them.
    // False when anything of the batch was not stored.
    bool merge(const QString& priceFolder, const QStringList* prioritySymbols, const ExceptionHook& exception,
               const ProgressHook& progress, const SpentBarsHook& spent, int workers);

private:
    // A bar of the batch: its file and its place in that file's bars.
    struct BarRef {
        std::uint32_t file;
        std::uint32_t index;
    };
    // A bar the merge refused, and why.
    enum class Refusal { InvalidSymbol, OutOfRange, ChangeTooLarge };
    struct RefusedBar {
        BarRef bar;
        Refusal why;
    };
    struct SymbolGroups;
    SymbolGroups groupBySymbol(const QStringList* prioritySymbols) const;
    // The price files the groups may change.
    std::vector<QString> priceFileNames(const SymbolGroups& symbols) const;
    // Merges one symbol's bars; touches nothing shared but `replaced` and
    // `appended` (set when records were added at the end of the file), so
    // that symbols can be merged side by side. Returns why the symbol's
    // price file could not be opened or written, if so.
    std::optional<QString> mergeSymbol(const QString& priceFolder, const GuardedFolder& prices, const std::vector<BarRef>& bars,
                     std::vector<RefusedBar>& refused, FileReplacementBatch& replaced,
                     std::atomic<bool>& appended) const;
    void report(const RefusedBar& refused, const ExceptionHook& exception) const;
    // Hands the bars of file `file` to `spent`, if any.
    void spend(std::size_t file, const SpentBarsHook& spent);
    // Hands every file's bars to `spent` and empties the batch.
    void forgetFiles(const SpentBarsHook& spent);
    const modDataProcessor::ParsedBar& parsed(BarRef bar) const { return m_files[bar.file].bars[bar.index]; }
    QString barLocation(BarRef bar) const;

    std::vector<ParsedFile> m_files;
    std::size_t m_barCount = 0;
};

} // namespace vd
