/*
 * Checks a typed ratio, turns two dates into record numbers and divides the prices of those
 * records. The ratio must have passed its check before it is used, since it stays 0 otherwise.
 */
#include "vd/market_data/split_adjustment.h"

#include "vd/core/modDateTimeManip.h"
#include "vd/core/regional_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace vd {

namespace {

const QString kInvalidLeft =
    QStringLiteral("[CALCULATION ERROR] Left side of ratio is invalid, must be numeric and positive.");
const QString kInvalidRight =
    QStringLiteral("[CALCULATION ERROR] Right side of ratio is invalid, must be numeric and positive.");

std::optional<double> ratioSide(const QString& text)
{
    const auto value = RegionalSettings::current().numericValue(text);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

// The price divided by the ratio as a float, or nothing when a float cannot
// hold it.
std::optional<float> divided(float price, double ratio)
{
    const double quotient = static_cast<double>(price) / ratio;
    // The test for finite values also turns away NaN, which a price of 0 divided by a ratio of 0
    // gives.
    if (!std::isfinite(quotient) || std::fabs(quotient) > std::numeric_limits<float>::max())
        return std::nullopt;
    const auto stored = static_cast<float>(quotient);
    // A price near the smallest float, such as 1.4e-45, divided by 10 rounds to 0 and would pass
    // for an empty field.
    if (price != 0 && stored == 0)
        return std::nullopt;
    return stored;
}

// The record's five adjusted fields in the order Close, Low, High, Open, Change.
std::array<float*, 5> adjustedFields(PriceRecord& record)
{
    return {&record.Close, &record.Low, &record.High, &record.Open, &record.Change};
}

} // namespace

SplitRatio checkSplitRatio(const QString& left, const QString& right)
{
    SplitRatio result;
    // Both sides are read before either is judged, so two bad sides give two messages at once.
    const auto leftValue = ratioSide(left);
    const auto rightValue = ratioSide(right);
    if (!leftValue)
        result.messages << kInvalidLeft;
    if (!rightValue)
        result.messages << kInvalidRight;
    if (leftValue && rightValue)
        result.ratio = *leftValue / *rightValue;
    return result;
}

RecordRange splitRange(OleDate firstStored, OleDate from, OleDate to)
{
    using modDateTimeManip::DateDiff_MinusWeekends;
    // The count is 0 for the first stored date itself, hence the 1 added: in a history that starts
    // on a Monday, that week's Wednesday is record 2 + 1 = 3.
    return {DateDiff_MinusWeekends(firstStored, from, true) + 1, DateDiff_MinusWeekends(firstStored, to, true) + 1};
}

SplitResult adjustForSplit(PriceHistory& history, RecordRange range, double ratio)
{
    // Only records the history holds: a range of a damaged file may reach
    // beyond them.
    const int first = std::max(range.first, 1);
    // A range wholly beyond the history, such as 12 to 15 of 10 records, leaves first above last:
    // the loop does not run and the result is Adjusted.
    const int last = std::min(range.last, history.count());
    // The division works on a copy, so a price that fails halfway leaves no record of the caller's
    // history divided.
    PriceHistory adjusted = history;
    for (int k = first; k <= last; ++k) {
        for (float* field : adjustedFields(adjusted[k])) {
            const auto value = divided(*field, ratio);
            if (!value)
                return SplitResult::OutOfRange;
            *field = *value;
        }
    }
    history = std::move(adjusted);
    return SplitResult::Adjusted;
}

} // namespace vd
