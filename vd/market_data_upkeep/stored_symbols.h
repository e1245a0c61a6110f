// The symbols of the current market that have something stored, as the
// information manager lists them: one entry per symbol found in the names of
// the information folder ("_" + symbol + ".vdi") and of the price folder
// ("_" + symbol + ".vdd"), with a mark for each kind of file. Extensions are
// compared with their letter case, so "_ABC.VDD" is not a price file.
//
// Also the rule for a symbol typed into the upkeep dialogs, before it may
// become part of a file name.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vd {

struct StoredSymbolEntry {
    QString Symbol;           // as written in the file name
    std::int16_t HasData = 0; // -1 when the price file was found
    std::int16_t HasInfo = 0; // -1 when the information file was found
};

namespace stored_symbols {

// The entries for the file names of the information folder and of the price
// folder, in this order: first one entry per information file in listing
// order, then each price file marks the first information entry of its
// symbol (exact comparison) or, without one, is appended. Names of other
// kinds, and names without a symbol, are passed over. A name's symbol is the name without its first
// character and its last four.
std::vector<StoredSymbolEntry> listStoredSymbols(const QStringList& infoFileNames,
                                                 const QStringList& priceFileNames);

// The icons of an entry's two mark columns in the shared image list: price
// data or nothing, information or nothing.
int dataIcon(const StoredSymbolEntry& entry);
int infoIcon(const StoredSymbolEntry& entry);

// True when the text typed as a new symbol may be used: as typed (blanks
// included) it has 3 to 6 characters, and without its surrounding blanks it
// is a valid symbol of 3 to 6 letters and digits (symbol_text::isValidSymbol).
bool isAcceptedTypedSymbol(const QString& typed);

} // namespace stored_symbols
} // namespace vd
