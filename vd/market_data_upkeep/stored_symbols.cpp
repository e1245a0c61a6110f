/*
 * Builds one list of symbols out of the file names of two folders, and checks symbols typed by
 * hand. listStoredSymbols takes the information names first, then lets the price names mark or
 * extend that list; the icon functions read the marks it sets.
 */
#include "vd/market_data_upkeep/stored_symbols.h"

#include "platform/grid/image_list.h"
#include "vd/core/UTIL_modString.h"
#include "vd/market_data/symbol_text.h"

namespace vd::stored_symbols {

namespace {

constexpr int kMinimumSymbolLength = 3;
constexpr int kMaximumSymbolLength = 6;
// "_" before the symbol, a four-character extension after it.
constexpr int kExtensionLength = 4;

// A name of the kind: "_", a symbol that is not blank, the extension.
bool isStoredFileName(const QString& fileName, QLatin1StringView extension)
{
    // The name must be longer than 5 characters: "_.vdi" is exactly 5 and has no symbol.
    return fileName.size() > 1 + kExtensionLength && fileName.endsWith(extension, Qt::CaseSensitive)
           && !trimBlanks(QStringView(fileName).mid(1, fileName.size() - 1 - kExtensionLength)).isEmpty();
}

QString symbolOfFileName(const QString& fileName)
{
    // Needs a name that passed isStoredFileName; "_ABC.vdi" has 8 characters, so 8 - 1 - 4 = 3 are
    // taken from position 1, giving "ABC".
    return fileName.mid(1, fileName.size() - 1 - kExtensionLength);
}

// The first of entries [0, searchedCount) that carries `symbol`; null when none does.
StoredSymbolEntry* findEntry(std::vector<StoredSymbolEntry>& entries, std::size_t searchedCount,
                             const QString& symbol)
{
    for (std::size_t k = 0; k < searchedCount; ++k) {
        if (entries[k].Symbol == symbol)
            return &entries[k];
    }
    return nullptr;
}

} // namespace

std::vector<StoredSymbolEntry> listStoredSymbols(const QStringList& infoFileNames, const QStringList& priceFileNames)
{
    std::vector<StoredSymbolEntry> entries;
    for (const QString& name : infoFileNames) {
        if (isStoredFileName(name, QLatin1StringView(".vdi")))
            entries.push_back({symbolOfFileName(name), 0, -1});
    }
    // Only the information entries are searched: a symbol has one price file.
    const std::size_t infoEntries = entries.size();
    for (const QString& name : priceFileNames) {
        if (!isStoredFileName(name, QLatin1StringView(".vdd")))
            continue;
        const QString symbol = symbolOfFileName(name);
        // The pointer is used before any further push_back, which could move the entries and leave
        // it dangling.
        if (StoredSymbolEntry* entry = findEntry(entries, infoEntries, symbol))
            entry->HasData = -1;
        else
            entries.push_back({symbol, -1, 0});
    }
    return entries;
}

int dataIcon(const StoredSymbolEntry& entry)
{
    // Any nonzero mark counts as found, -1 included.
    return entry.HasData ? platform::grid::icons::kPriceData : platform::grid::icons::kEmptySquare;
}

int infoIcon(const StoredSymbolEntry& entry)
{
    return entry.HasInfo ? platform::grid::icons::kInformation : platform::grid::icons::kEmptySquare;
}

bool isAcceptedTypedSymbol(const QString& typed)
{
    // Length is tested before trimming and again after it: "ABCDEF " is refused here for its 7
    // characters, while " AB " passes here with 4 but fails below with 2.
    if (typed.size() < kMinimumSymbolLength || typed.size() > kMaximumSymbolLength)
        return false;
    return symbol_text::isValidSymbol(trimBlanks(typed), kMinimumSymbolLength, kMaximumSymbolLength);
}

} // namespace vd::stored_symbols
