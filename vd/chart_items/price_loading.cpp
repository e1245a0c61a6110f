#include "vd/chart_items/price_loading.h"

#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/modStockData.h"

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

bool loadChartPrices(const QString& symbol, std::int32_t startRecord, PriceHistory& into)
{
    const auto path = modStockData::priceFilePath(symbol);
    if (!path)
        return false;
    PriceHistory loaded;
    {
        const DataFile file(*path);
        if (!file.isOpen())
            return false;
        const auto n = static_cast<std::int32_t>(modStockData::priceRecordCount(file.size()));
        if (startRecord < 1 || startRecord > n)
            return false;
        // One read from the start record to the last whole record.
        const int count = n - startRecord + 1;
        const qint64 offset = qint64(startRecord - 1) * kPriceRecordLength;
        std::vector<char> bytes(std::size_t(count) * kPriceRecordLength);
        if (file.readAt(offset, bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            return false;
        loaded.resize(count);
        for (int k = 1; k <= count; ++k)
            loaded[k] = decodePriceRecord(bytes.data() + std::size_t(k - 1) * kPriceRecordLength);
    }
    if (loaded[1].isPlaceholder()) {
        // No real bar before the first run: the whole file is filled, then cut.
        PriceHistory whole;
        if (modStockData::readPriceHistory(symbol, whole)) {
            modStockData::fillPlaceholderRuns(whole, startRecord);
            into = std::move(whole);
        }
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
    int last = prices.count();
    while (last > 0 && prices[last].isPlaceholder())
        --last;
    prices.resize(last);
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
