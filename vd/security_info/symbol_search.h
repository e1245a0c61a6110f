// The search behind the symbol search dialog: finds a piece of text in the
// symbol, name and note of every information file of a market, then in the
// names of its price files, so that symbols without information are found
// by their symbol too.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace vd {

struct SymbolSearchResult {
    QString Symbol;
    QString Name; // empty for a symbol found only through its price file
    std::int16_t InSymbol = 0; // -1 when the text was found in that field
    std::int16_t InName = 0;
    std::int16_t InNote = 0;

    bool operator==(const SymbolSearchResult&) const = default;
};

// Results in the order of the file names, letter case ignored: first one
// result per matching ".vdi" file of `infoFolder` (letter case ignored, the
// fields' padding blanks included), then each price-file symbol of `priceFolder` (the name without its first
// character and its last four) that holds the upper-cased text in its own
// letter case and has no result yet. A file that cannot be read, and a
// price-folder name shorter than 5 characters, are skipped.
QList<SymbolSearchResult> searchSymbols(const QString& infoFolder, const QString& priceFolder, const QString& text);

} // namespace vd
