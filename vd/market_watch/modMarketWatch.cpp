/*
 * Loads, edits and saves the working watch list, which the shared context holds as fixed-length
 * records. A load turns the name into a path, reads the file, creating it when missing, and
 * decodes its bytes into the context; a save encodes that list and replaces the file's contents.
 * Adding and clearing change memory only, so they reach the disk with a later WATCHLIST_SAVE, and
 * a WATCHLIST_LOAD before it discards them.
 */
#include "vd/market_watch/modMarketWatch.h"

#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/name_tags.h"
#include "vd/core/record_file.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/market_data_context.h"
#include "vd/market_watch/market_watch_context.h"

#include <cmath>

namespace vd {

namespace modMarketWatch {

namespace {
constexpr const char* kModule = "modMarketWatch";
} // namespace

QString overLimitMessage()
{
    return QStringLiteral("You cannot have more than %1 entries in a Watch List.").arg(kMaxWatchListEntries);
}

// The file-name form escapes "/", so only an empty name, a zero character or
// a name given in another form can fail.
QString watchListFilePath(const QString& fileName)
{
    const QString name = trimBlanks(fileName);
    // Tested after trimming, so a name of blanks counts as empty. A "/" left in the name would
    // point into another folder.
    if (name.isEmpty() || name.contains(QChar(u'\0')) || name.contains(QLatin1Char('/')))
        VD_FAIL(QStringLiteral("\"%1\" cannot name a watch list.").arg(fileName));
    return inFolder(core().WatchListPath, name + QStringLiteral(".vdl"));
}

QString shownListName(const QString& fileName) { return modMain::untagName(trimBlanks(fileName)); }

QStringList watchListFiles()
{
    QStringList files;
    modFileManip::FilesToArray(core().WatchListPath, false, false, files);
    return files;
}

qint64 watchListEntryCount(const QByteArray& bytes)
{
    // A partial last record counts when it holds at least half a record.
    return static_cast<qint64>(std::nearbyint(double(bytes.size()) / kWatchListRecordLength));
}

std::vector<WatchListRecord> decodeWatchList(const QByteArray& bytes)
{
    const auto count = static_cast<qsizetype>(watchListEntryCount(bytes));
    std::vector<WatchListRecord> records(static_cast<std::size_t>(count));
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype offset = k * kWatchListRecordLength;
        // The count is rounded, so the last record may be short and is clipped to the bytes left:
        // 2.7 records are read as 3, the third from the remaining 0.7, while 2.3 are read as 2 and
        // the tail is dropped.
        const qsizetype length = std::min<qsizetype>(kWatchListRecordLength, bytes.size() - offset);
        records[static_cast<std::size_t>(k)].assignBytes(
            std::string_view(bytes.constData() + offset, static_cast<std::size_t>(length)));
    }
    return records;
}

// Records are written back to back with no header, which lets watchListEntryCount derive the count
// from the length alone.
QByteArray encodeWatchList(const std::vector<WatchListRecord>& records)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(records.size()) * kWatchListRecordLength);
    for (const WatchListRecord& record : records)
        bytes.append(record.bytes.data(), kWatchListRecordLength);
    return bytes;
}

QByteArray readFileCreatingIt(const QString& path, const QString& notDone)
{
    QByteArray bytes;
    switch (readWholeFile(path, bytes)) {
    case FileRead::Missing:
        // A missing file and an empty one give the same result, no bytes, so a new name opens as
        // an empty list.
        if (!rewriteFileAtomically(path, QByteArray()))
            failWriting(path, errno, notDone);
        break;
    case FileRead::Failed:
        failReading(path, errno, notDone);
    case FileRead::Ok:
        break;
    }
    return bytes;
}

std::vector<WatchListRecord> readWatchListFile(const QString& fileName)
{
    const QString path = watchListFilePath(fileName);
    const QByteArray bytes =
        readFileCreatingIt(path, QStringLiteral("The watch list \"%1\" was not opened.").arg(shownListName(fileName)));
    const qint64 count = watchListEntryCount(bytes);
    // Checked before decoding, so an oversized file never has its records allocated. The caller
    // then goes on with an empty list.
    if (count > kMostReadWatchListEntries) {
        damaged_file::setAside(path, QStringLiteral("it holds %1 entries, more than the %2 a watch list can hold")
                                         .arg(count)
                                         .arg(kMostReadWatchListEntries));
        return {};
    }
    return decodeWatchList(bytes);
}

void WATCHLIST_LOAD(QString& name)
{
    guarded(kModule, "WATCHLIST_LOAD", [&] {
        // Changes the caller's variable to the file-name form, so pass a copy when the shown name
        // is still needed.
        name = modMain::tagName(name);
        // Replaces the whole list once the file is decoded, unsaved entries included.
        marketWatch().workingWatchList = readWatchListFile(name);
    });
}

bool WATCHLIST_SAVE(const QString& fileName)
{
    // Expects the file-name form, which WATCHLIST_LOAD leaves in its argument; a raw name
    // containing "/" is refused by watchListFilePath.
    return guarded(kModule, "WATCHLIST_SAVE", [&] {
        // Saved to the file that WATCHLIST_LOAD read: its name without
        // surrounding blanks.
        const QString path = watchListFilePath(fileName);
        const auto& list = marketWatch().workingWatchList;
        // The same limit as in readWatchListFile, so a saved list is not set aside for its size at
        // the next load.
        if (!record_limit::fits(path, static_cast<qint64>(list.size()), kMostReadWatchListEntries,
                                QStringLiteral("entries")))
            return false;
        // A link, a folder or a fifo at the name is left as it stands.
        const QByteArray contents = encodeWatchList(list);
        // The old contents are ignored: the file becomes exactly the encoded list.
        if (!updatePlainFile(path, [&contents](const QByteArray&) { return contents; }))
            failWriting(path, errno,
                        QStringLiteral("The watch list \"%1\" was not saved.").arg(shownListName(fileName)));
        return true;
    });
}

bool WATCHLIST_ADD(const QString& symbol)
{
    auto& list = marketWatch().workingWatchList;
    // Comes before the duplicate search, so a full list reports the limit even for a symbol it
    // already holds.
    if (list.size() >= kMaxWatchListEntries) {
        marketData().showMessage(overLimitMessage(), QStringLiteral("Error"));
        return false;
    }
    const QString wanted = trimBlanks(symbol);
    for (const WatchListRecord& entry : list) {
        // Blanks around either side don't hide a duplicate, but letter case counts: "abc" and
        // "ABC" are two entries.
        if (trimBlanks(entry.text()) == wanted) {
            marketData().showMessage(QLatin1Char('\'') + wanted + QStringLiteral("' already exists in the selected watch list."),
                                     QStringLiteral("Add Error"));
            return false;
        }
    }
    WatchListRecord entry;
    // Takes the symbol as given, not the trimmed copy used for comparing.
    entry.assign(symbol);
    list.push_back(entry);
    return true;
}

// Empties the market list and the screening conditions; the working watch list stays.
void SETUP_WatchLists()
{
    marketWatch().marketList.clear();
    marketWatch().filterList = emptyFilterList();
}

void WATCHLIST_ENTRYCLEARALL() { marketWatch().workingWatchList.clear(); }

QStringList WATCHLIST_RETURNARRAY()
{
    // Slot 0 is empty so that symbols count from 1: an empty list returns one element, and
    // prioritySymbols drops it with mid(1). The texts are not trimmed here.
    QStringList symbols{QString()};
    for (const WatchListRecord& entry : marketWatch().workingWatchList)
        symbols.append(entry.text());
    return symbols;
}

} // namespace modMarketWatch

} // namespace vd
