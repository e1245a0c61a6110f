#include "vd/oscillators/oscillator_math.h"

#include "vd/chart_items/price_series_math.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/decimal.h"
#include "vd/core/regional_settings.h"

#include <algorithm>

namespace vd::oscillator_math {

namespace {

using indicator_math::fifteenDigits;

// A price enters the decimal type with 7 significant digits, a stored double
// with 15; every result is stored back as a double before the next step.
Decimal price(float value) { return Decimal::fromFloat(value); }
Decimal stored(double value) { return Decimal::fromDouble(value); }
double store(const Decimal& value) { return value.toDouble(); }

std::size_t windowCount(std::size_t records, int duration)
{
    if (duration < 1 || records < static_cast<std::size_t>(duration))
        return 0;
    return records - static_cast<std::size_t>(duration) + 1;
}

std::vector<float> floatCloses(std::span<const PriceRecord> records)
{
    std::vector<float> closes(records.size());
    std::transform(records.begin(), records.end(), closes.begin(), [](const PriceRecord& r) { return r.Close; });
    return closes;
}

// The highest high and lowest low of records first to last.
struct Extremes {
    float high;
    float low;
};
Extremes extremes(std::span<const PriceRecord> records, std::size_t first, std::size_t last)
{
    Extremes range{records[last].High, records[last].Low};
    for (std::size_t r = last; r-- > first;) {
        range.high = std::max(range.high, records[r].High);
        range.low = std::min(range.low, records[r].Low);
    }
    return range;
}

} // namespace

double threeDecimals(double value)
{
    const auto readBack =
        RegionalSettings::current().decimalValue(UTIL_modString::RETURN_3Decimal(value).Text);
    return readBack ? readBack->toDouble() : value;
}

std::vector<double> closesOf(std::span<const PriceRecord> records)
{
    std::vector<double> closes(records.size());
    std::transform(records.begin(), records.end(), closes.begin(),
                   [](const PriceRecord& r) { return static_cast<double>(r.Close); });
    return closes;
}

std::vector<double> momentum(std::span<const double> source, int duration)
{
    std::vector<double> values(windowCount(source.size(), duration));
    for (std::size_t j = 0; j < values.size(); ++j)
        values[j] = threeDecimals(source[j + static_cast<std::size_t>(duration) - 1] - source[j]);
    return values;
}

float latestMomentum(std::span<const PriceRecord> records, int duration)
{
    return records.back().Close - records[records.size() - static_cast<std::size_t>(duration)].Close;
}

double latestSmoothedMomentum(std::span<const PriceRecord> records, int duration, int averaging)
{
    const std::size_t need = static_cast<std::size_t>(duration + averaging - 1);
    const std::span<const PriceRecord> window = records.subspan(records.size() - need);
    const auto average = [&](std::size_t first) {
        double sum = 0;
        for (std::size_t r = first; r < first + static_cast<std::size_t>(averaging); ++r)
            sum += static_cast<double>(window[r].Close);
        return sum / averaging;
    };
    return average(static_cast<std::size_t>(duration) - 1) - average(0);
}

std::vector<double> rateOfChange(std::span<const PriceRecord> records, int duration)
{
    std::vector<double> values(windowCount(records.size(), duration));
    for (std::size_t j = 0; j < values.size(); ++j) {
        const double earlier = records[j].Close;
        const double later = records[j + static_cast<std::size_t>(duration) - 1].Close;
        values[j] = earlier == 0 ? kNoValue : threeDecimals(later / earlier);
    }
    return values;
}

double latestRateOfChange(std::span<const PriceRecord> records, int duration)
{
    const float earlier = records[records.size() - static_cast<std::size_t>(duration)].Close;
    if (earlier == 0)
        return kNoValue;
    return static_cast<float>(records.back().Close / earlier);
}

std::vector<double> stochasticK(std::span<const PriceRecord> records, int duration)
{
    std::vector<double> values(windowCount(records.size(), duration));
    for (std::size_t j = 0; j < values.size(); ++j) {
        const std::size_t c = j + static_cast<std::size_t>(duration) - 1;
        const Extremes range = extremes(records, j, c);
        const double high = range.high;
        const double low = range.low;
        values[j] = high == low ? kNoValue : (records[c].Close - low) / (high - low) * 100;
    }
    return values;
}

std::vector<double> relativeStrength(std::span<const PriceRecord> records, int duration)
{
    std::vector<double> values(windowCount(records.size(), duration));
    for (std::size_t j = 0; j < values.size(); ++j) {
        double gains = 0;
        double losses = 0;
        int ups = 0;
        int downs = 0;
        for (std::size_t f = j + static_cast<std::size_t>(duration); f-- > j;) {
            const double change = records[f].Change;
            if (change < 0) {
                ++downs;
                losses += change;
            } else if (change > 0) {
                ++ups;
                gains += change;
            }
        }
        const double averageGain = ups != 0 ? gains / ups : 0;
        double averageLoss = store(-stored(losses));
        if (downs != 0)
            averageLoss = store(stored(averageLoss) / Decimal::fromInt64(downs));
        if (averageLoss == 0)
            values[j] = averageGain > 0 ? 100 : 0; // rises without a fall are the top of the scale
        else
            values[j] = 100 - 100 / (averageGain / averageLoss + 1);
    }
    return values;
}

std::vector<double> priceOscillator(std::span<const PriceRecord> records, int shortPeriod, int longPeriod)
{
    const std::vector<float> closes = floatCloses(records);
    const std::vector<double> shortAverage = indicator_math::simpleMovingAverage(closes, shortPeriod);
    const std::vector<double> longAverage = indicator_math::simpleMovingAverage(closes, longPeriod);
    std::vector<double> values(longAverage.size());
    const std::size_t offset = static_cast<std::size_t>(longPeriod - shortPeriod);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = shortAverage[i + offset] - longAverage[i];
    return values;
}

std::vector<double> trendDeviation(std::span<const PriceRecord> records, int duration)
{
    const std::vector<double> average = indicator_math::simpleMovingAverage(floatCloses(records), duration);
    std::vector<double> values(average.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<double>(records[i + static_cast<std::size_t>(duration) - 1].Close) - average[i];
    return values;
}

std::vector<double> standardDeviation(std::span<const PriceRecord> records, int duration)
{
    const std::vector<float> closes = floatCloses(records);
    return indicator_math::windowDeviation(closes, indicator_math::simpleMovingAverage(closes, duration), duration);
}

double latestStandardDeviation(std::span<const PriceRecord> records)
{
    const Decimal count = Decimal::fromInt64(static_cast<std::int64_t>(records.size()));
    double sum = 0;
    for (const PriceRecord& day : records)
        sum = store(stored(sum) + price(day.Close));
    const Decimal mean = stored(store(stored(sum) / count));
    double squares = 0;
    for (const PriceRecord& day : records) {
        const Decimal deviation = stored(store(price(day.Close) - mean));
        squares = store(stored(squares) + stored(store(deviation * deviation)));
    }
    return std::sqrt(fifteenDigits(store(stored(squares) / count)));
}

Macd macd(std::span<const PriceRecord> records, int shortPeriod, int longPeriod, int signal, float alpha)
{
    const std::vector<float> closes = floatCloses(records);
    const auto blend = [&](int period) {
        return indicator_math::exponentialBlend(closes, indicator_math::simpleMovingAverage(closes, period), period,
                                                alpha);
    };
    const std::vector<double> shortBlend = blend(shortPeriod);
    const std::vector<double> longBlend = blend(longPeriod);
    Macd lines;
    lines.difference.resize(longBlend.size());
    const std::size_t offset = static_cast<std::size_t>(longPeriod - shortPeriod);
    for (std::size_t i = 0; i < lines.difference.size(); ++i)
        lines.difference[i] = shortBlend[i + offset] - longBlend[i];
    lines.signal = indicator_math::simpleMovingAverage(std::span<const double>(lines.difference), signal);
    return lines;
}

std::vector<std::int64_t> onBalanceVolume(std::span<const PriceRecord> records)
{
    std::vector<std::int64_t> totals(records.size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].Change > 0)
            total += records[i].Volume;
        else if (records[i].Change < 0)
            total -= records[i].Volume;
        totals[i] = total;
    }
    return totals;
}

std::vector<double> accumulationDistribution(std::span<const PriceRecord> records)
{
    std::vector<double> values(records.size());
    double total = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PriceRecord& day = records[i];
        const Decimal low = price(day.Low);
        const Decimal close = price(day.Close);
        const Decimal half = stored(store(stored(store(price(day.High) - low)) / Decimal::fromInt64(2)));
        const Decimal middle = stored(store(low + half));
        double location = 0;
        if (!half.isZero() && close != middle)
            location = store(stored(store(close - middle)) / half);
        const double weighted = store(stored(location) * Decimal::fromInt64(day.Volume));
        total = store(stored(total) + stored(weighted));
        values[i] = total;
    }
    return values;
}

std::vector<double> averageTrueRange(std::span<const PriceRecord> records, int duration)
{
    std::vector<double> values(windowCount(records.size(), duration));
    if (values.empty())
        return values;
    const auto range = [](const PriceRecord& day) { return store(price(day.High) - price(day.Low)); };
    const Decimal periods = Decimal::fromInt64(duration);
    double sum = 0;
    for (std::size_t r = 0; r < static_cast<std::size_t>(duration); ++r)
        sum = store(stored(sum) + stored(range(records[r])));
    values[0] = store(stored(sum) / periods);
    const Decimal previousWeight = Decimal::fromInt64(duration - 1);
    for (std::size_t j = static_cast<std::size_t>(duration); j < records.size(); ++j) {
        const Decimal previousClose = price(records[j - 1].Close);
        const double fromHigh = std::fabs(store(price(records[j].High) - previousClose));
        const double fromLow = std::fabs(store(price(records[j].Low) - previousClose));
        const double trueRange = std::max({range(records[j]), fromHigh, fromLow});
        const std::size_t k = j - static_cast<std::size_t>(duration) + 1;
        const double carried = store(stored(values[k - 1]) * previousWeight);
        values[k] = store(stored(store(stored(carried) + stored(trueRange))) / periods);
    }
    return values;
}

std::vector<double> williamsR(std::span<const PriceRecord> records, int duration)
{
    std::vector<double> values(windowCount(records.size(), duration));
    for (std::size_t j = 0; j < values.size(); ++j) {
        const std::size_t i = j + static_cast<std::size_t>(duration) - 1;
        const Extremes range = extremes(records, j, i);
        const double below = store(price(range.high) - price(records[i].Close));
        const double width = store(price(range.high) - price(range.low));
        if (width == 0) {
            values[j] = kNoValue;
            continue;
        }
        values[j] = store(stored(store(stored(below) / stored(width))) * Decimal::fromInt64(-100));
    }
    return values;
}

} // namespace vd::oscillator_math
