/*
 * Reads the text of the transaction boxes into numbers that fit their fields, and supplies the
 * fee, date and message texts. All parsing goes through numeric(), so every box follows the same
 * regional settings; the functions built on it add their own range test and return nothing instead
 * of clamping. Only takeBackFeeDefaults changes something passed to it.
 */
#include "vd/portfolio_dialogs/transaction_fields.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/regional_settings.h"
#include "vd/core/setting_checks.h"
#include "vd/market_data/symbol_text.h"
#include "vd/portfolio/modPortfolio.h"
#include "platform/ui/key_codes.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace vd::transaction_fields {

namespace {
using setting_checks::kCurrencyLimit;
constexpr int kMaxSymbolLength = 15;
} // namespace

std::optional<double> numeric(const QString& text)
{
    return RegionalSettings::current().numericValue(text);
}

std::optional<double> amount(const QString& text)
{
    const std::optional<double> value = numeric(text);
    // The limit itself is allowed, and so are negative numbers. The sign is left to the caller: a
    // price must be above 0, while a stamp duty may be 0.
    if (!value || std::fabs(*value) > kCurrencyLimit)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> quantity(const QString& text)
{
    const std::optional<double> value = numeric(text);
    if (!value)
        return std::nullopt;
    // The current rounding mode is to nearest, halves to even.
    const double whole = std::nearbyint(*value);
    // Tested after rounding and before the cast, because converting a double outside the range of
    // the integer type is undefined. A typed 0.5 rounds to 0, which the buy and sell checks
    // refuse.
    if (whole < double(modPortfolio::kLeastQuantity) || whole > double(modPortfolio::kMostQuantity))
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

std::optional<float> singlePrecision(const QString& text)
{
    const std::optional<double> value = numeric(text);
    // The range is tested first, since narrowing a double beyond the float range is undefined.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<double> brokerage(const FeeBoxes& fees, double tradeValue)
{
    // The typed fee passes the check its stored default passes, and so does
    // the fee a percentage gives.
    const std::optional<double> typed = numeric(fees.feeIsDollar ? fees.dollar : fees.percent);
    if (!typed || !setting_checks::feeAllowed(*typed))
        return std::nullopt;
    // A percent of 0.5 on a trade worth 2000 gives 0.5 / 100 * 2000 = 10.
    const double fee = fees.feeIsDollar ? *typed : *typed / 100 * tradeValue;
    // A second test is needed because an allowed percent can still give too large a fee on a very
    // large trade.
    if (!setting_checks::feeAllowed(fee))
        return std::nullopt;
    return fee;
}

void takeBackFeeDefaults(const FeeBoxes& fees, modSettings::SettingsRecord::PortfolioSection& settings)
{
    // A default the settings reader would refuse is not taken.
    if (const auto dollar = numeric(fees.dollar); dollar && setting_checks::feeAllowed(*dollar))
        settings.DefaultBkrFeeDollar = *dollar;
    // Tested apart from the dollar box, so an unusable text in one box does not keep the other
    // from being stored.
    if (const auto percent = numeric(fees.percent); percent && setting_checks::feeAllowed(*percent))
        settings.DefaultBkrFeePercent = *percent;
}

QString dollarFeeText(double amount)
{
    return RegionalSettings::current().formatFixed(amount, 2, true);
}

QString percentFeeText(double percent)
{
    return RegionalSettings::current().formatFixed(percent, 3, true);
}

QString refusedCharactersMessage()
{
    return QStringLiteral("Invalid Characters # * : ; ? / < > \\ | , . ~ ` \"");
}

QString refusedCharacterMessage()
{
    return QStringLiteral("Invalid Character # * : ; ? / < > \\ | , . ~ ` \"");
}

RefusedKey refusedSymbolKey(int keyCode, int shift)
{
    // These are key codes, not characters, so a key in the first group is refused with or without
    // Shift, whichever of its two characters it would give.
    switch (keyCode) {
    case 106: // keypad multiply
    case 186: // ; :
    case 188: // , <
    case 190: // . >
    case 191: // / ?
    case 192: // ` ~
    case 220: // \ |
    case 222: // ' "
        return RefusedKey::Plural;
    case 56: // 8 gives * with Shift
    case 51: // 3 gives # with Shift
        // The state must equal Shift alone; Shift held together with another modifier gives None.
        return shift == platform::ui::kShiftMask ? RefusedKey::Singular : RefusedKey::None;
    default:
        return RefusedKey::None;
    }
}

bool isUsableSymbol(const QString& typed)
{
    return symbol_text::isValidSymbol(trimBlanks(typed), 1, kMaxSymbolLength, true);
}

QString dateLabelText(OleDate date)
{
    return RegionalSettings::current().shortDate(dateFromOle(date));
}

} // namespace vd::transaction_fields
