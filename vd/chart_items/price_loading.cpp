#include "vd/chart_items/price_loading.h"

#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/modStockData.h"

#include <algorithm>
#include <vector>

namespace vd {

std::int32_t chartRecordCount(const QString& symbol)
{
    const auto path = modStockData::priceFilePath(symbol);
    if (!path)
        return 0;
    const DataFile file(*path);
    return file.isOpen() ? static_cast<std::int32_t>(modStockData::priceRecordCount(file.size())) : 0;
}

namespace {

// Records `first` to the last whole one of the open price file, read at once
// into `history` at positions 1 onwards. Only what the read gave counts, so a
// file cut shorter in place since it was opened gives fewer records. False
// when the file holds no record `first` or the read fails.
bool readRecordsFrom(const DataFile& file, std::int32_t first, PriceHistory& history)
{
    const std::int64_t n = modStockData::priceRecordCount(file.size());
    if (first < 1 || first > n)
        return false;
    std::vector<char> bytes(std::size_t(n - first + 1) * kPriceRecordLength);
    const qint64 got =
        file.readAt(qint64(first - 1) * kPriceRecordLength, bytes.data(), static_cast<qint64>(bytes.size()));
    if (got < kPriceRecordLength)
        return false;
    const auto count = static_cast<int>(got / kPriceRecordLength);
    history.resize(count);
    for (int k = 1; k <= count; ++k)
        history[k] = decodePriceRecord(bytes.data() + std::size_t(k - 1) * kPriceRecordLength);
    return true;
}

// The X point on which `date` lies; past ChartPointCount for a day after the
// charting period (a weekend after today's Friday among them).
std::int32_t pointOf(OleDate date) { return modCharting::cChart_DetermineStartChartPoint(date, 0, true); }

} // namespace

bool loadChartPrices(const QString& symbol, std::int32_t startRecord, PriceHistory& into)
{
    const auto path = modStockData::priceFilePath(symbol);
    if (!path)
        return false;
    // Everything is read through this one open file: another program that
    // replaces the price file meanwhile (an import) does not change what
    // this load sees part way through.
    const DataFile file(*path);
    if (!file.isOpen())
        return false;
    PriceHistory loaded;
    if (!readRecordsFrom(file, startRecord, loaded))
        return false;
    if (loaded[1].isPlaceholder()) {
        // No real bar before the first run: the whole file is filled, then cut.
        PriceHistory whole;
        if (!readRecordsFrom(file, 1, whole) || whole.count() < startRecord)
            return false;
        modStockData::fillPlaceholderRuns(whole, startRecord);
        into = std::move(whole);
        return true;
    }
    modStockData::fillPlaceholderRuns(loaded, 1);
    const bool complete = !loaded[loaded.count()].isPlaceholder();
    // Copied, not moved in: the shared history keeps its storage for the
    // whole-file reads that follow, which would otherwise allocate and clear
    // fresh memory every time.
    into = loaded;
    return complete;
}

bool loadDrawnPrices(const QString& symbol, std::int32_t startRecord)
{
    PriceHistory& prices = modStockData::LoadedPrices();
    loadChartPrices(symbol, startRecord, prices);
    const std::int32_t lastPoint = charting().ChartPointCount;
    // Record k lies on the X point k - 1 after the first's: no more records
    // than the X points left from there. Bars dated after the charting
    // period (the import takes bars up to a week ahead, and a file written
    // elsewhere may hold any date) lie past its last X point and are left
    // out by every item alike.
    int last = prices.isEmpty() ? 0 : std::min(prices.count(), lastPoint - pointOf(prices[1].Date) + 1);
    while (last > 0 && (prices[last].isPlaceholder() || pointOf(prices[last].Date) > lastPoint))
        --last;
    prices.resize(std::max(last, 0));
    return last > 0;
}

bool modIndicators::INDICATOR_IsThereAdequateStockData(const QString& symbol, std::int32_t startRecord)
{
    return guarded("modIndicators", "INDICATOR_IsThereAdequateStockData",
                   [&] { return startRecord < chartRecordCount(symbol); });
}

bool modIndicators::INDICATOR_LoadStockData(const QString& symbol, std::int32_t startRecord)
{
    return loadChartPrices(symbol, startRecord, modStockData::LoadedPrices());
}

bool modOscillators::OSCILLATOR_LoadStockData(const QString& symbol, std::int32_t startRecord)
{
    return loadChartPrices(symbol, startRecord, modStockData::LoadedPrices());
}

} // namespace vd
