/*
 * Builds a price file in memory, one encoded record a day, where each day opens at the close of
 * the day before; the last close and day come back with the bytes.
 */
#include "bench/support/random_walk_prices.h"

#include "vd/core/ole_date.h"
#include "vd/market_data/PriceRecord.h"

#include <algorithm>

namespace vd::bench {

QDate nextWeekday(QDate day)
{
    // Qt counts Monday as 1 and Sunday as 7, so a Friday steps over 6 and 7 to Monday.
    do
        day = day.addDays(1);
    while (day.dayOfWeek() > 5);
    return day;
}

RandomWalk randomWalkPrices(const QString& symbol, QDate first, int days, double firstClose, std::mt19937& random)
{
    std::normal_distribution<double> move(0.0, 0.02);
    RandomWalk walk;
    walk.bytes.resize(std::size_t(days) * kPriceRecordLength);
    double close = firstClose;
    QDate day = first;
    for (int d = 0; d < days; ++d, day = nextWeekday(day)) {
        PriceRecord record;
        record.Symbol.assign(symbol);
        record.Date = toOleDate(day);
        const double open = close;
        // The floor keeps prices above zero: a step of -0.03 takes 100 to 97.
        close = std::max(0.01, open * (1.0 + move(random)));
        record.Open = float(open);
        record.Close = float(close);
        record.High = float(std::max(open, close));
        record.Low = float(std::min(open, close));
        record.Change = float(close - open);
        record.Volume = 1000 + d;
        encodePriceRecord(record, walk.bytes.data() + std::size_t(d) * kPriceRecordLength);
        walk.lastDay = day;
    }
    // With no days this is `firstClose`, and `lastDay` stays an invalid date.
    walk.lastClose = close;
    return walk;
}

} // namespace vd::bench
