#include "vd/market_data/weekday_merge.h"

#include "vd/core/modDateTimeManip.h"
#include "vd/market_data/price_arithmetic.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

namespace {

using modDateTimeManip::DateDiff_MinusWeekends;
using modDateTimeManip::kWeekendDate;
using modDateTimeManip::NextBusinessDay;
using modDateTimeManip::PreviousBusinessDay;

// Writes a record unless it has no date (a damaged record taken along).
void writeDated(PriceFileImage& file, std::int64_t k, const PriceRecord& record)
{
    if (record.Date != 0)
        file.writeRecord(k, record);
}

// A bar dated before record 1: the whole file moves up by `gap` records.
MergeResult mergeBefore(PriceFileImage& file, const PriceRecord& bar, const PriceRecord& first, std::int64_t gap)
{
    const std::int64_t n = file.recordCount();
    if (gap + n > kMaxPriceRecords)
        return MergeResult::OutOfRange;
    file.loadWhole(); // every record is read and moves
    std::vector<PriceRecord> pending;
    pending.reserve(static_cast<std::size_t>(gap + n));
    pending.push_back(bar);
    // Placeholders for the weekdays between, counted back from the first date.
    pending.resize(static_cast<std::size_t>(gap));
    OleDate date = first.Date;
    for (std::int64_t k = gap - 1; k >= 1; --k) {
        date = PreviousBusinessDay(date);
        pending[static_cast<std::size_t>(k)] = placeholderRecord(date);
    }
    for (std::int64_t k = 1; k <= n; ++k)
        pending.push_back(file.record(k));
    // The old record 1 follows the bar directly when the gap is one weekday.
    if (gap == 1 && n >= 1 && pending[1].isRealBar()) {
        pending[1].Change = priceDifference(pending[1].Close, bar.Close);
        if (!std::isfinite(pending[1].Change))
            return MergeResult::ChangeTooLarge;
    }
    for (std::size_t k = 0; k < pending.size(); ++k)
        file.writeRecord(static_cast<std::int64_t>(k) + 1, pending[k]);
    return MergeResult::Stored;
}

// A bar on an existing record: record slot + 1 of n. The previous
// weekday's real bar is written back with it, the following weekday's real
// bar with its change recomputed.
MergeResult mergeWithin(PriceFileImage& file, PriceRecord bar, std::int64_t slot)
{
    const std::int64_t n = file.recordCount();
    std::optional<PriceRecord> previous;
    std::optional<PriceRecord> next;
    if (slot > 0) {
        previous = file.record(slot);
        if (previous->isRealBar())
            bar.Change = priceDifference(bar.Close, previous->Close);
        else
            previous.reset();
    }
    if (slot + 2 <= n) {
        next = file.record(slot + 2);
        if (next->isRealBar())
            next->Change = priceDifference(next->Close, bar.Close);
        else
            next.reset();
    }
    if (!std::isfinite(bar.Change) || (next && !std::isfinite(next->Change)))
        return MergeResult::ChangeTooLarge;
    std::int64_t k = slot + 1;
    if (previous)
        writeDated(file, slot, *previous);
    writeDated(file, k, bar);
    if (next)
        writeDated(file, k + 1, *next);
    return MergeResult::Stored;
}

// A bar after the last record: placeholders for the weekdays between.
MergeResult mergeAfter(PriceFileImage& file, PriceRecord bar, std::int64_t slot)
{
    const std::int64_t n = file.recordCount();
    if (slot + 1 > kMaxPriceRecords)
        return MergeResult::OutOfRange;
    const PriceRecord last = n > 0 ? file.record(n) : errorPriceRecord();
    if (slot == n)
        bar.Change = priceDifference(bar.Close, last.Close);
    if (!std::isfinite(bar.Change))
        return MergeResult::ChangeTooLarge;
    OleDate date = last.Date;
    for (std::int64_t k = n + 1; k <= slot; ++k) {
        date = NextBusinessDay(date);
        writeDated(file, k, placeholderRecord(date));
    }
    writeDated(file, slot + 1, bar);
    return MergeResult::Stored;
}

} // namespace

MergeResult mergeBar(PriceFileImage& file, PriceRecord bar)
{
    // A weekend bar is never stored, also not as the first bar of a symbol.
    if (DateDiff_MinusWeekends(bar.Date, bar.Date, false) == kWeekendDate)
        return MergeResult::Weekend;
    if (file.isEmpty()) {
        file.writeRecord(1, bar);
        return MergeResult::Stored;
    }
    const PriceRecord first = file.record(1);
    const std::int64_t slot = DateDiff_MinusWeekends(first.Date, bar.Date, false);
    if (slot == kWeekendDate)
        return MergeResult::Weekend;
    if (slot < 0)
        return mergeBefore(file, bar, first, -slot);
    if (slot == 0 || slot < file.recordCount())
        return mergeWithin(file, bar, slot);
    return mergeAfter(file, bar, slot);
}

} // namespace vd
