// Watch lists: named, ordered lists of at most 100 symbols of the current
// market, one file per list in its WatchListPath. A list's file is its name
// in file-name form (modMain::tagName) followed by ".vdl": headerless
// 15-byte records, each a symbol in single-byte characters padded with
// blanks; the record count is the file length / 15, rounded.
//
// The working watch list is the one list being loaded, edited or saved; it
// does not remember which file it came from. File errors go to the fatal
// error reporter under "modMarketWatch" and the operation's name.
#pragma once

#include "vd/core/record_limit.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/fixed_text.h"
#include "vd/market_watch/filter_list.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vd {

constexpr int kWatchListRecordLength = 15;
constexpr int kMaxWatchListEntries = 100;
// The most entries a watch-list file holds: the market list counts its
// entries with a 16-bit number. The reader sets a file with more aside as
// damaged or foreign, and a save never writes one.
constexpr qint64 kMostReadWatchListEntries = record_limit::kMost16BitCount;

using WatchListRecord = FixedText<kWatchListRecordLength>;

// One symbol of the market list: its latest price bar, whose symbol field
// holds the list's own symbol (blank-padded to 15 characters), and whether a
// screening condition excluded it. A symbol without price data has every
// other field of Price zero.
struct MarketListEntry {
    std::int16_t Excluded = 0; // 0 passes so far, -1 excluded
    PriceRecord Price;
};

namespace modMarketWatch {

// "You cannot have more than 100 entries in a Watch List."
QString overLimitMessage();

// The watch-list file of `fileName` (a name in file-name form, used without
// its surrounding blanks) in the current market's watch-list folder. A name
// that cannot name a file there is a fatal error.
QString watchListFilePath(const QString& fileName);

// The name of the watch list of `fileName` (file-name form) as the user
// gave it, for messages.
QString shownListName(const QString& fileName);

// The file names in the current market's watch-list folder, as the folder
// lists them (other files too).
QStringList watchListFiles();

// The records of a watch-list file's contents: length / 15 rounded, a partial
// last record padded with blanks; and the contents of records, in order.
qint64 watchListEntryCount(const QByteArray& bytes);
std::vector<WatchListRecord> decodeWatchList(const QByteArray& bytes);
QByteArray encodeWatchList(const std::vector<WatchListRecord>& records);

// The contents of the file at `path`; a missing file is created empty.
// A file that cannot be read or created (a link to nowhere, a folder or a
// fifo at its name, its folder refused, a full disk) raises a place error
// that says `notDone`; what stands there is left as it is.
QByteArray readFileCreatingIt(const QString& path, const QString& notDone);

// The records of the watch-list file of `fileName` (file-name form, used
// trimmed); a missing file is created empty and gives no records. A file of
// more than kMostReadWatchListEntries entries is set aside as damaged and
// gives no records.
std::vector<WatchListRecord> readWatchListFile(const QString& fileName);

// Replaces `name` by its file-name form and loads that list's file into the
// working watch list. A missing file gives an empty list and is created empty.
void WATCHLIST_LOAD(QString& name);

// Writes the working watch list to the file of `fileName` (a name already in
// file-name form, as WATCHLIST_LOAD leaves it), replacing the file whole.
// A list of more than kMostReadWatchListEntries is refused with a message and
// the file is left as it was; a file that cannot be written (anything but a
// plain file at its name, its folder refused, a full disk) raises a place
// error and is left as it was. True when the list was written.
bool WATCHLIST_SAVE(const QString& fileName);

// Appends the symbol (cut or padded to 15 characters) unless the list holds
// 100 entries or already holds the symbol (compared without surrounding
// blanks, letter case counting); each refusal shows its message. Does not
// write the file.
bool WATCHLIST_ADD(const QString& symbol);

// Empties the working watch list.
void WATCHLIST_ENTRYCLEARALL();

// Slot 0 empty, slots 1 to n the symbols as their 15-character texts.
QStringList WATCHLIST_RETURNARRAY();

// Empties the market list and the filter list (start-up).
void SETUP_WatchLists();

// What building the market list shows while it reads its files: the progress
// window, its bar, and one turn of the message loop per file.
class ListBuildProgress {
public:
    virtual ~ListBuildProgress() = default;
    virtual void show() = 0;
    virtual void step(std::int16_t current, std::int16_t total) = 0;
    virtual void passMessageLoop() = 0;
    virtual void unload() = 0;
};

// Replaces the market list by the entries of the list `name`: the built-in
// lists "ALL", "ACTIVE ALERTS", "ALERTS" and "NOTES" (named exactly so), or
// else the watch-list file of the name (in file-name form, trimmed), which is
// created empty when it is missing. Each entry carries its symbol's latest
// price bar. Progress goes to `progress`; an empty source shows none.
void READ_WatchList(const QString& name, ListBuildProgress& progress);
// The built-in lists: every symbol with a price file; every symbol whose
// information has its alerts active, its alerts defined, or a note. Files
// are taken in the order the folder lists them; only names ending exactly in
// ".vdd" (".vdi") count.
void READ_AllStocks(ListBuildProgress& progress);
void READ_ActiveAlerts(ListBuildProgress& progress);
void READ_Alerts(ListBuildProgress& progress);
void READ_Notes(ListBuildProgress& progress);

} // namespace modMarketWatch

} // namespace vd
