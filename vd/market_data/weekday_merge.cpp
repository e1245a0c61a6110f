#include "vd/market_data/weekday_merge.h"

#include "vd/market_data/price_arithmetic.h"
#include "vd/core/modDateTimeManip.h"

#include <cstdint>
#include <vector>

namespace vd {

namespace {

using modDateTimeManip::DateDiff_MinusWeekends;
using modDateTimeManip::kWeekendDate;
using modDateTimeManip::NextBusinessDay;
using modDateTimeManip::PreviousBusinessDay;

// Writes `pending` from record `first` on, skipping records without a date.
void writeFrom(PriceFileImage& file, std::int64_t first, const std::vector<PriceRecord>& pending)
{
    for (std::size_t k = 0; k < pending.size(); ++k)
        if (pending[k].Date != 0)
            file.writeRecord(first + static_cast<std::int64_t>(k), pending[k]);
}

// The following weekday's real bar, taken along with its change against the bar.
void appendFollowing(std::vector<PriceRecord>& pending, PriceRecord next, const PriceRecord& bar)
{
    next.Change = priceDifference(next.Close, bar.Close);
    pending.push_back(next);
}

// A bar dated before record 1: the whole file moves up by `gap` records.
MergeResult mergeBefore(PriceFileImage& file, const PriceRecord& bar, const PriceRecord& first, std::int64_t gap)
{
    const std::int64_t n = file.recordCount();
    if (gap + n > kMaxPriceRecords)
        return MergeResult::OutOfRange;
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
    PriceRecord& oldFirst = pending[static_cast<std::size_t>(gap)];
    if (gap == 1 && n >= 1 && oldFirst.isRealBar())
        oldFirst.Change = priceDifference(oldFirst.Close, bar.Close);
    for (std::size_t k = 0; k < pending.size(); ++k)
        file.writeRecord(static_cast<std::int64_t>(k) + 1, pending[k]);
    return MergeResult::Stored;
}

// A bar on an existing record: record slot + 1 of n.
MergeResult mergeWithin(PriceFileImage& file, PriceRecord bar, std::int64_t slot)
{
    const std::int64_t n = file.recordCount();
    std::vector<PriceRecord> pending;
    std::int64_t first = slot + 1;
    if (slot > 0) {
        const PriceRecord previous = file.record(slot);
        if (previous.isRealBar()) {
            bar.Change = priceDifference(bar.Close, previous.Close);
            pending.push_back(previous);
            first = slot;
        }
    }
    pending.push_back(bar);
    if (slot + 2 <= n) {
        const PriceRecord next = file.record(slot + 2);
        if (next.isRealBar())
            appendFollowing(pending, next, bar);
    }
    writeFrom(file, first, pending);
    return MergeResult::Stored;
}

// A bar after the last record: placeholders for the weekdays between.
MergeResult mergeAfter(PriceFileImage& file, PriceRecord bar, std::int64_t slot)
{
    const std::int64_t n = file.recordCount();
    if (slot + 1 > kMaxPriceRecords)
        return MergeResult::OutOfRange;
    const PriceRecord last = n > 0 ? file.record(n) : errorPriceRecord();
    std::vector<PriceRecord> pending;
    pending.reserve(static_cast<std::size_t>(slot - n + 1));
    if (slot == n) {
        bar.Change = priceDifference(bar.Close, last.Close);
    } else {
        OleDate date = last.Date;
        for (std::int64_t k = n; k < slot; ++k) {
            date = NextBusinessDay(date);
            pending.push_back(placeholderRecord(date));
        }
    }
    pending.push_back(bar);
    writeFrom(file, n + 1, pending);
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
