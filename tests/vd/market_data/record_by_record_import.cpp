/*
 * Merges import files into the price files one bar at a time. Each file is parsed in the order
 * given, and each of its bars is placed by counting weekdays from the symbol's first stored
 * record. The merge then collects the records that change, with placeholders for skipped weekdays,
 * and writes them at their fixed positions. Every bar is merged against what the earlier bars left
 * on disk, so the order of files and bars matters.
 */
#include "tests/vd/market_data/record_by_record_import.h"

#include "vd/core/core_context.h"
#include "vd/core/modDateTimeManip.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data/price_arithmetic.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace vd;
using namespace vd::modDateTimeManip;

namespace {

// Record numbers start at 1: with first = 3, the first record goes to byte 2 * kPriceRecordLength.
// ReadWrite creates a missing file and does not truncate an existing one, so records outside the
// written run stay as they are.
void writeRecords(const QString& symbol, int first, const std::vector<PriceRecord>& records, bool skipUndated)
{
    QFile file(core().PriceDataPath + "_" + symbol + ".vdd");
    if (!file.open(QIODevice::ReadWrite))
        throw std::runtime_error("cannot open the price file");
    for (std::size_t k = 0; k < records.size(); ++k) {
        // A skipped record still uses up its position, so the ones after it land where they would
        // have anyway.
        if (skipUndated && records[k].Date == 0)
            continue;
        char bytes[kPriceRecordLength];
        encodePriceRecord(records[k], bytes);
        file.seek(qint64(first + int(k) - 1) * kPriceRecordLength);
        file.write(bytes, kPriceRecordLength);
    }
}

void mergeOne(PriceRecord bar)
{
    const QString symbol = bar.Symbol.trimmed();
    // Measuring the date against itself is only a weekend test; weekend bars are dropped.
    if (DateDiff_MinusWeekends(bar.Date, bar.Date, false) == kWeekendDate)
        return;
    const int n = modStockData::COUNT_Records(symbol);
    const PriceRecord first = modStockData::READ_FirstRecord(symbol);
    const PriceRecord last = modStockData::READ_LastRecord(symbol);
    if (isErrorRecord(first))
        return writeRecords(symbol, 1, {bar}, false);
    // slot counts from zero: with a first record on Monday, a Wednesday bar has slot 2 and is
    // record 3. A negative slot means the bar is older than the whole history.
    const int slot = DateDiff_MinusWeekends(first.Date, bar.Date, false);
    if (slot == kWeekendDate)
        return;
    std::vector<PriceRecord> pending;
    if (slot < 0) {
        // The file grows by gap records, so the limit is checked before anything is loaded or
        // written.
        const int gap = -slot;
        if (gap + n > kMaxPriceRecords)
            return;
        modStockData::READ_StockData(symbol);
        pending.push_back(bar);
        std::vector<PriceRecord> between;
        OleDate date = first.Date;
        // Walking back from the old first date and inserting at the front keeps the dates
        // ascending. For a Monday bar before a Thursday record, gap is 3 and the loop adds
        // Wednesday, then Tuesday ahead of it.
        for (int k = 1; k < gap; ++k) {
            date = PreviousBusinessDay(date);
            between.insert(between.begin(), placeholderRecord(date));
        }
        pending.insert(pending.end(), between.begin(), between.end());
        for (const PriceRecord& old : modStockData::LoadedPrices().records())
            pending.push_back(old);
        // Only with a gap of 1 is pending[1] the old first record; with a larger gap it is a
        // placeholder.
        if (gap == 1 && pending[1].isRealBar())
            pending[1].Change = priceDifference(pending[1].Close, bar.Close);
        if (!std::isfinite(pending[1].Change))
            return;
        // Every old record moves up by gap places, so the file is written again from record 1.
        return writeRecords(symbol, 1, pending, false);
    }
    int from = slot + 1;
    if (slot < n) {
        if (slot > 0) {
            // READ_RecordAt takes numbers from 1, so slot is the record before the bar and slot +
            // 2 the one after it.
            const PriceRecord previous = modStockData::READ_RecordAt(symbol, slot);
            if (previous.isRealBar()) {
                bar.Change = priceDifference(bar.Close, previous.Close);
                pending.push_back(previous);
                // The previous record now leads the run, so writing starts one record earlier to
                // keep the bar at slot + 1.
                from = slot;
            }
        }
        pending.push_back(bar);
        if (slot + 2 <= n) {
            PriceRecord next = modStockData::READ_RecordAt(symbol, slot + 2);
            if (next.isRealBar()) {
                next.Change = priceDifference(next.Close, bar.Close);
                pending.push_back(next);
            }
        }
    } else {
        if (slot + 1 > kMaxPriceRecords)
            return;
        OleDate date = last.Date;
        // Fills the weekdays between the last record and the bar. With n = 5 and slot = 7, records
        // 6 and 7 become placeholders and the bar is record 8.
        for (int k = n; k < slot; ++k)
            pending.push_back(placeholderRecord(date = NextBusinessDay(date)));
        // After a gap the bar keeps the Change it was parsed with, as the record before it is a
        // placeholder.
        if (slot == n)
            bar.Change = priceDifference(bar.Close, last.Close);
        pending.push_back(bar);
        from = n + 1;
    }
    // The bar and the next weekday's bar taken along follow the previous one.
    const auto changed = std::find_if(pending.begin(), pending.end(), [&](const PriceRecord& r) { return r.Date == bar.Date; });
    // A Change that is not finite drops the bar before any byte is written. The search starts at
    // the bar, so the Change already stored in the previous record has no say.
    if (!std::all_of(changed, pending.end(), [](const PriceRecord& r) { return std::isfinite(r.Change); }))
        return;
    writeRecords(symbol, from, pending, true);
}

} // namespace

void importRecordByRecord(const QStringList& files, const modDataProcessor::ParseOptions& options)
{
    const auto formats = modDataProcessor::PARSER_Init();
    for (const QString& path : files) {
        modDataProcessor::ParsedBars bars;
        modDataProcessor::PARSER_Run(path, formats, options, bars, {});
        for (const auto& parsed : bars)
            mergeOne(parsed.bar);
    }
}
