#include "vd/market_data/history_merge.h"

#include "vd/core/modDateTimeManip.h"
#include "vd/market_data/price_arithmetic.h"

#include <cstdint>

namespace vd {

namespace {

using modDateTimeManip::DateDiff_MinusWeekends;
using modDateTimeManip::kWeekendDate;
using modDateTimeManip::NextBusinessDay;
using modDateTimeManip::PreviousBusinessDay;

void mergeInside(PriceHistory& history, PriceRecord bar, int d)
{
    if (d > 0 && !history[d].isPlaceholder())
        bar.Change = priceDifference(bar.Close, history[d].Close);
    history[d + 1] = bar;
    if (d + 1 < history.count() && !history[d + 2].isPlaceholder())
        history[d + 2].Change = priceDifference(history[d + 2].Close, bar.Close);
}

// The bar `gap` weekdays before record 1.
HistoryMerge mergeBefore(PriceHistory& history, const PriceRecord& bar, std::int64_t gap)
{
    const int n = history.count();
    if (gap + n > kMaxPriceRecords)
        return HistoryMerge::OutOfRange;
    const int s = static_cast<int>(gap);
    PriceHistory merged;
    merged.resize(n + s);
    merged[1] = bar;
    OleDate date = history[1].Date;
    for (int k = s; k >= 2; --k) {
        date = PreviousBusinessDay(date);
        merged[k] = placeholderRecord(date);
    }
    for (int k = 1; k <= n; ++k)
        merged[k + s] = history[k];
    // The old first bar follows the bar directly only when the gap is one weekday.
    if (s == 1 && !merged[2].isPlaceholder())
        merged[2].Change = priceDifference(merged[2].Close, bar.Close);
    history = std::move(merged);
    return HistoryMerge::Stored;
}

// The bar in slot d + 1, beyond the last record n.
HistoryMerge mergeAfter(PriceHistory& history, PriceRecord bar, std::int64_t d)
{
    const int n = history.count();
    if (d + 1 > kMaxPriceRecords)
        return HistoryMerge::OutOfRange;
    const int slot = static_cast<int>(d) + 1;
    if (slot == n + 1)
        bar.Change = priceDifference(bar.Close, history[n].Close);
    history.resize(slot);
    OleDate date = history[n].Date;
    for (int k = n + 1; k < slot; ++k) {
        date = NextBusinessDay(date);
        history[k] = placeholderRecord(date);
    }
    history[slot] = bar;
    return HistoryMerge::Stored;
}

} // namespace

HistoryMerge mergeBarIntoHistory(PriceHistory& history, PriceRecord bar)
{
    bar.Missing = 0;
    if (history.isEmpty()) {
        bar.Change = priceDifference(bar.Close, bar.Open);
        history.reset();
        history.append(bar);
        return HistoryMerge::Stored;
    }
    bar.Change = sevenDigitFloat(static_cast<double>(bar.Close) - static_cast<double>(bar.Open));
    const std::int32_t d = DateDiff_MinusWeekends(history[1].Date, bar.Date, false);
    if (d == kWeekendDate)
        return HistoryMerge::OutOfRange;
    if (d < 0)
        return mergeBefore(history, bar, -static_cast<std::int64_t>(d));
    if (d < history.count()) {
        mergeInside(history, bar, d);
        return HistoryMerge::Stored;
    }
    return mergeAfter(history, bar, d);
}

} // namespace vd
