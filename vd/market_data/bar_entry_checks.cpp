#include "vd/market_data/bar_entry_checks.h"

#include "vd/core/regional_settings.h"
#include "vd/market_data/price_arithmetic.h"

#include <cmath>
#include <limits>

namespace vd {

namespace {

const QString kInvalidVolume = QStringLiteral("[DATA ENTRY ERROR] Invalid volume.");
const QString kInvalidLow = QStringLiteral("[DATA ENTRY ERROR] Invalid low.");
const QString kInvalidHigh = QStringLiteral("[DATA ENTRY ERROR] Invalid high.");
const QString kInvalidOpen = QStringLiteral("[DATA ENTRY ERROR] Invalid open.");
const QString kInvalidClose = QStringLiteral("[DATA ENTRY ERROR] Invalid close.");

std::optional<double> numeric(const QString& text)
{
    return RegionalSettings::current().numericValue(text);
}

std::optional<std::int32_t> volumeOf(const QString& text)
{
    const auto value = numeric(text);
    if (!value)
        return std::nullopt;
    const double whole = std::nearbyint(*value); // halves to even
    if (whole < 0 || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

// A price above 0, not below `floor` and, with a ceiling, not above it,
// that a float holds as a positive finite number. The bounds are compared
// at their seven significant digits.
std::optional<float> priceOf(const QString& text, float floor, std::optional<float> ceiling)
{
    const auto value = numeric(text);
    if (!value || *value <= 0 || *value > std::numeric_limits<float>::max())
        return std::nullopt;
    if (*value < sevenDigitValue(floor))
        return std::nullopt;
    if (ceiling && *value > sevenDigitValue(*ceiling))
        return std::nullopt;
    const auto stored = static_cast<float>(*value);
    if (!(stored > 0) || !std::isfinite(stored))
        return std::nullopt;
    return stored;
}

} // namespace

BarEntryCheck checkTypedBar(const TypedBar& typed)
{
    BarEntryCheck check;
    PriceRecord& bar = check.bar;
    if (typed.date)
        bar.Date = *typed.date;
    else
        check.messages << kInvalidEntryDate;

    if (const auto volume = volumeOf(typed.volume))
        bar.Volume = *volume;
    else
        check.messages << kInvalidVolume;

    if (const auto low = priceOf(typed.low, 0, std::nullopt))
        bar.Low = *low;
    else
        check.messages << kInvalidLow;

    if (const auto high = priceOf(typed.high, bar.Low, std::nullopt))
        bar.High = *high;
    else
        check.messages << kInvalidHigh;

    // Between the low and the high as they stand (a failed high is 0, which
    // every positive open and close exceeds).
    if (const auto open = priceOf(typed.open, bar.Low, bar.High))
        bar.Open = *open;
    else
        check.messages << kInvalidOpen;

    if (const auto close = priceOf(typed.close, bar.Low, bar.High))
        bar.Close = *close;
    else
        check.messages << kInvalidClose;
    return check;
}

} // namespace vd
