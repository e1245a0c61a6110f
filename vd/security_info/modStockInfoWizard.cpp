/*
 * Translates primary and secondary type codes into display names through two fixed tables, and
 * guesses both codes from a symbol's length and fourth character. The code values serve directly
 * as table indices.
 */
#include "vd/security_info/modStockInfoWizard.h"

#include <array>

namespace vd::modStockInfoWizard {

namespace {

// The order must follow SecurityPrimaryType, whose values index this table.
constexpr std::array<const char*, 6> kPrimaryNames = {"Share", "Option", "Warrant", "Right", "Index", "Managed Fund"};

// Rows by primary code (Share to Right); an empty entry has no name.
constexpr std::array<std::array<const char*, 4>, 4> kSecondaryNames = {{
    {"Ordinary", "Preference", "Contribution", "Deferred"},
    {"Equity", "Index", "", ""},
    {"Equity", "Index", "Instalment", "Endowment"},
    {"Renounceable", "Non Renounceable", "", ""},
}};

} // namespace

QString RETURN_PrimaryType(std::int16_t primary)
{
    if (primary < 0 || primary >= static_cast<std::int16_t>(kPrimaryNames.size()))
        return {};
    return QString::fromLatin1(kPrimaryNames[static_cast<std::size_t>(primary)]);
}

QString RETURN_SecondaryType(std::int16_t primary, std::int16_t secondary)
{
    // Index (4) and Managed Fund (5) lie past the four rows, so they end here with an empty text,
    // as does an unset -1.
    if (primary < 0 || primary >= static_cast<std::int16_t>(kSecondaryNames.size()))
        return {};
    const auto& row = kSecondaryNames[static_cast<std::size_t>(primary)];
    if (secondary < 0 || secondary >= static_cast<std::int16_t>(row.size()))
        return {};
    return QString::fromLatin1(row[static_cast<std::size_t>(secondary)]);
}

SecurityTypeGuess DetermineTypesFromSymbol(const QString& symbol)
{
    if (symbol.size() == 3)
        return {kPrimaryShare, 0};
    if (symbol.size() < 3)
        return {-1, -1};
    // At least four characters are certain here, so at(3) is in range. "ABCW" gives a warrant, and
    // so does "ABCWXY".
    switch (symbol.at(3).unicode()) {
    case u'O':
        return {kPrimaryOption, 0};
    case u'P':
        return {kPrimaryShare, 1};
    case u'C':
        return {kPrimaryShare, kShareContribution};
    case u'W':
        return {kPrimaryWarrant, 0};
    case u'R':
        return {kPrimaryRight, 1};
    default:
        return {-2, -2};
    }
}

} // namespace vd::modStockInfoWizard
