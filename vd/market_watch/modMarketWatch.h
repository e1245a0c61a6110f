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

#include "vd/market_data/fixed_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vd {

constexpr int kWatchListRecordLength = 15;
constexpr int kMaxWatchListEntries = 100;

using WatchListRecord = FixedText<kWatchListRecordLength>;

struct MarketWatchContext {
    // Symbols 1 to n of the working watch list, held here from index 0.
    std::vector<WatchListRecord> workingWatchList;

    void reset() { *this = MarketWatchContext{}; }
};

MarketWatchContext& marketWatch();

namespace modMarketWatch {

// The records of a watch-list file's contents: length / 15 rounded, a partial
// last record padded with blanks; and the contents of records, in order.
std::vector<WatchListRecord> decodeWatchList(const QByteArray& bytes);
QByteArray encodeWatchList(const std::vector<WatchListRecord>& records);

// Replaces `name` by its file-name form and loads that list's file into the
// working watch list. A missing file gives an empty list and is created empty.
void WATCHLIST_LOAD(QString& name);

// Writes the working watch list to the file of `fileName` (a name already in
// file-name form, as WATCHLIST_LOAD leaves it), replacing the file whole.
void WATCHLIST_SAVE(const QString& fileName);

// Appends the symbol (cut or padded to 15 characters) unless the list holds
// 100 entries or already holds the symbol (compared without surrounding
// blanks, letter case counting); each refusal shows its message. Does not
// write the file.
bool WATCHLIST_ADD(const QString& symbol);

// Empties the working watch list.
void WATCHLIST_ENTRYCLEARALL();

// Slot 0 empty, slots 1 to n the symbols as their 15-character texts.
QStringList WATCHLIST_RETURNARRAY();

// Empties the current filter list and market list (start-up).
// (Defined in placeholder_services.cpp until screening is built.)
void SETUP_WatchLists();

} // namespace modMarketWatch

} // namespace vd
