#include "vd/market_data/history_merge.h"

#include "vd/market_data/price_arithmetic.h"
#include "vd/market_data/price_file_image.h"
#include "vd/market_data/weekday_merge.h"

#include <vector>

namespace vd {

namespace {

// The history as the bytes of its price file, and back.
PriceFileImage imageOf(const PriceHistory& history)
{
    std::vector<char> bytes(static_cast<std::size_t>(history.count()) * kPriceRecordLength);
    for (int k = 1; k <= history.count(); ++k)
        encodePriceRecord(history[k], bytes.data() + static_cast<std::size_t>(k - 1) * kPriceRecordLength);
    return PriceFileImage(std::move(bytes));
}

PriceHistory historyOf(const PriceFileImage& image)
{
    PriceHistory history;
    history.resize(static_cast<int>(image.recordCount()));
    for (int k = 1; k <= history.count(); ++k)
        history[k] = image.record(k);
    return history;
}

} // namespace

HistoryMerge mergeBarIntoHistory(PriceHistory& history, PriceRecord bar)
{
    bar.Missing = 0;
    // The change the bar keeps where no real bar of the weekday before is taken along.
    bar.Change = history.isEmpty() ? priceDifference(bar.Close, bar.Open)
                                   : sevenDigitFloat(static_cast<double>(bar.Close) - static_cast<double>(bar.Open));
    // The import's weekday merge, on the history's file image.
    PriceFileImage image = imageOf(history);
    if (mergeBar(image, bar) != MergeResult::Stored)
        return HistoryMerge::OutOfRange;
    history = historyOf(image);
    return HistoryMerge::Stored;
}

} // namespace vd
