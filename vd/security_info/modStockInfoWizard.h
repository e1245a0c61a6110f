// The kinds of security: the primary and secondary type codes that every
// information record and holding carries, the names under which they are
// shown, and the guess of both codes from the letters of a symbol.
#pragma once

#include <QString>

#include <cstdint>

namespace vd {

// Primary type codes (SecurityPrimaryType). -1 in either code means that
// nothing has been chosen yet.
enum SecurityPrimaryType : std::int16_t {
    kPrimaryShare = 0,
    kPrimaryOption = 1,
    kPrimaryWarrant = 2,
    kPrimaryRight = 3,
    kPrimaryIndex = 4,
    kPrimaryManagedFund = 5,
};

// The secondary codes that the program tests by number; the others are only
// shown by name.
inline constexpr std::int16_t kShareContribution = 2;
inline constexpr std::int16_t kOptionIndex = 1;

// The sections of the stock information wizard (StockInfoSection); callers
// open the wizard at one of them.
enum class StockInfoSection : std::int16_t {
    Menu = 0,
    Basic = 1,
    Detailed = 2,
    ManualData = 3,
    Alerts = 4,
    Notes = 5,
};
inline constexpr int kStockInfoSectionCount = 6;

// The guess of DetermineTypesFromSymbol: both -1 when the symbol is too short
// for a guess, both -2 when its letters name no known kind.
struct SecurityTypeGuess {
    std::int32_t Primary = 0;
    std::int16_t Secondary = 0;

    bool operator==(const SecurityTypeGuess&) const = default;
};

namespace modStockInfoWizard {

// "Share", "Option", "Warrant", "Right", "Index", "Managed Fund"; any other
// code gives the empty text.
QString RETURN_PrimaryType(std::int16_t primary);

// The name of a secondary kind within its primary type; Index and Managed
// Fund have none, and a pair outside the table gives the empty text.
QString RETURN_SecondaryType(std::int16_t primary, std::int16_t secondary);

// Three characters: an ordinary share. Fewer: no guess (-1). More: the 4th
// character alone decides, case counting ("O" option, "P" preference share,
// "C" contribution share, "W" warrant, "R" non-renounceable right), any
// other gives -2. The symbol is taken as it is, neither trimmed nor
// upper-cased.
SecurityTypeGuess DetermineTypesFromSymbol(const QString& symbol);

} // namespace modStockInfoWizard
} // namespace vd
