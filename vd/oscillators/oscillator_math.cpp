/*
 * Computes the oscillators' values from price records, oldest first, as whole series for drawing
 * or as one latest value. In the series built over a sliding window, value j belongs to record j +
 * duration - 1, so there are duration - 1 fewer values than records. Windows without a usable
 * divisor give kNoValue in some oscillators and a fixed number in others. Several calculations
 * round after every step, through the decimal type and back to double, and the integer shortcuts
 * must give the same digits as that route; merging or reordering steps can change the last digits.
 */
#include "vd/oscillators/oscillator_math.h"

#include "vd/chart_items/price_series_math.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/decimal.h"
#include "vd/core/regional_settings.h"
#include "vd/oscillators/stored_steps.h"

#include <algorithm>

namespace vd::oscillator_math {

namespace {

using indicator_math::fifteenDigits;

// A price enters the decimal type with 7 significant digits, a stored double
// with 15; every result is stored back as a double before the next step.
Decimal price(float value) { return Decimal::fromFloat(value); }
// Used with the function below as a pair: store ends one step as a double, and this takes that
// double into the next step at 15 digits. Leaving out either half skips a rounding.
Decimal stored(double value) { return Decimal::fromDouble(value); }
double store(const Decimal& value) { return value.toDouble(); }

// How many full windows fit: 10 records and a duration of 3 give 8. The duration is tested before
// the cast, as a negative one would turn into a huge unsigned number. Too few records give 0, so
// callers return an empty series.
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
// Starts from the last record and walks back to first, so a window of one record gives its own
// high and low. Both indexes are included, and last must be a valid index not below first.
Extremes extremes(std::span<const PriceRecord> records, std::size_t first, std::size_t last)
{
    Extremes range{records[last].High, records[last].Low};
    for (std::size_t r = last; r-- > first;) {
        range.high = std::max(range.high, records[r].High);
        range.low = std::min(range.low, records[r].Low);
    }
    return range;
}

// A value stored as a double and taken back at 15 digits: by integers where
// they are sure of the result, else through the double itself.
stored_steps::Scaled storedAgain(const stored_steps::Scaled& value)
{
    if (const auto quick = stored_steps::throughDouble(value))
        return *quick;
    return stored_steps::fromDecimal(stored(store(stored_steps::toDecimal(value))));
}

// A value times a whole number, stored and taken back.
stored_steps::Scaled storedProduct(const stored_steps::Scaled& value, std::int64_t factor)
{
    if (const auto exact = stored_steps::product(value, factor))
        return storedAgain(*exact);
    return stored_steps::fromDecimal(stored(store(stored_steps::toDecimal(value) * Decimal::fromInt64(factor))));
}

// The sum of two values taken back at 15 digits, stored and taken back.
stored_steps::Scaled storedSum(const stored_steps::Scaled& left, const stored_steps::Scaled& right)
{
    if (const auto exact = stored_steps::sum(left, right))
        return storedAgain(*exact);
    return stored_steps::fromDecimal(stored(store(stored_steps::toDecimal(left) + stored_steps::toDecimal(right))));
}

// The day's range, or after a close of the day before its true range (the
// largest of the range and the distances of the high and the low from that
// close), stored and taken back: by whole units of the prices where they
// have a few places, else in the decimal type.
stored_steps::Scaled storedRange(const PriceRecord& day, const float* previousClose)
{
    // Whole units are used only if the day's prices, and the previous close when there is one, fit
    // the same scale; otherwise control falls through to the decimal steps. With high 10.5, low 10
    // and a previous close of 11, the three distances are 0.5, 0.5 and 1, so the result is 1.
    if (const auto units = stored_steps::dayUnits(day)) {
        const std::int64_t range = units->high - units->low;
        if (!previousClose)
            return {range, units->scale};
        if (const auto close = stored_steps::priceUnits(*previousClose, units->scale))
            return {std::max({range, std::abs(units->high - *close), std::abs(units->low - *close)}), units->scale};
    }
    double largest = store(price(day.High) - price(day.Low));
    if (previousClose) {
        const Decimal close = price(*previousClose);
        largest = std::max({largest, std::fabs(store(price(day.High) - close)), std::fabs(store(price(day.Low) - close))});
    }
    return stored_steps::fromDecimal(stored(largest));
}

// Where the close lies in the day's range, (close - middle) / half range,
// as the double it is stored as; 0 at the middle and on a day without
// range. Prices that are whole units of a few places give the quotient of
// two small whole numbers, which one division rounds as the decimal type
// would; other prices take the steps in the decimal type.
double closeLocation(const PriceRecord& day)
{
    if (const auto units = stored_steps::dayUnits(day)) {
        const std::int64_t range = units->high - units->low;
        // Doubling removes the halves: (close - middle) / half range equals (2 * close - high -
        // low) / (high - low). In tenths, high 12, low 10 and close 11.5 give an offset of 230 -
        // 120 - 100 = 10 over a range of 20, so 0.5.
        const std::int64_t offset = 2 * units->close - units->high - units->low;
        if (range == 0 || offset == 0)
            return 0;
        if (const auto location = stored_steps::exactQuotient(offset, range))
            return *location;
    }
    const Decimal low = price(day.Low);
    // Half the range is rounded before the middle is built from it, and the middle before it is
    // compared with the close. The zero test below also guards the final division.
    const Decimal half = stored(store(stored(store(price(day.High) - low)) / Decimal::fromInt64(2)));
    const Decimal middle = stored(store(low + half));
    const Decimal close = price(day.Close);
    if (half.isZero() || close == middle)
        return 0;
    return store(stored(store(close - middle)) / half);
}

// The running total of the accumulation/distribution line: each day's
// location times its volume, stored and taken back, added to the stored
// total taken back. Kept as the exact last sum (whose double is the value)
// and the total taken back at 15 digits, so that no step goes through the
// decimal type or a double unless the integers cannot be sure.
class AccumulationTotal {
public:
    // Days must be added in date order, since each sum is rounded before the next day joins it.
    // When the exact integer sum is not available, the sum is taken in the decimal type and kept
    // as a double instead; m_lastIsExact tells value() which of the two is current.
    void add(const PriceRecord& day)
    {
        const auto location = stored_steps::fromDecimal(stored(closeLocation(day)));
        const auto weighted = storedProduct(location, day.Volume);
        if (const auto exact = stored_steps::sum(m_total, weighted)) {
            m_last = *exact;
            m_lastIsExact = true;
            m_total = storedAgain(*exact);
            return;
        }
        m_lastValue = store(stored_steps::toDecimal(m_total) + stored_steps::toDecimal(weighted));
        m_lastIsExact = false;
        m_total = stored_steps::fromDecimal(stored(m_lastValue));
    }

    double value() const { return m_lastIsExact ? store(stored_steps::toDecimal(m_last)) : m_lastValue; }

private:
    // Two forms of the same total: this one is rounded and feeds the next addition, while m_last
    // is the sum before that rounding and is what value() reports.
    stored_steps::Scaled m_total;
    stored_steps::Scaled m_last;
    bool m_lastIsExact = true;
    double m_lastValue = 0;
};

} // namespace

// Rounds by way of text: the number is formatted with three decimals and read back with the
// current regional settings. If the text cannot be read back, the value is returned unrounded.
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

// Both ends count towards the duration, so a duration of 3 subtracts the close two records
// earlier, and a duration of 1 gives 0 throughout.
std::vector<double> momentum(std::span<const double> source, int duration)
{
    std::vector<double> values(windowCount(source.size(), duration));
    for (std::size_t j = 0; j < values.size(); ++j)
        values[j] = threeDecimals(source[j + static_cast<std::size_t>(duration) - 1] - source[j]);
    return values;
}

// The same two ends as the last value of momentum, but subtracted as floats and not rounded to
// three decimals. The caller must supply at least duration records, with a duration of 1 or more,
// or the index leaves the span.
float latestMomentum(std::span<const PriceRecord> records, int duration)
{
    return records.back().Close - records[records.size() - static_cast<std::size_t>(duration)].Close;
}

// The difference between two averages of closes whose starts lie duration - 1 records apart. With
// duration 3 and averaging 2 it needs 4 records: closes 10, 11, 13, 14 give 13.5 - 10.5 = 3. A
// shorter history would make the subspan start wrap around, so the caller checks the count first.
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
        // A plain ratio and not a percentage: a rise from 50 to 55 gives 1.1. A zero earlier close
        // has no ratio and leaves the point empty.
        values[j] = earlier == 0 ? kNoValue : threeDecimals(later / earlier);
    }
    return values;
}

double latestRateOfChange(std::span<const PriceRecord> records, int duration)
{
    const float earlier = records[records.size() - static_cast<std::size_t>(duration)].Close;
    if (earlier == 0)
        return kNoValue;
    // The quotient is cut to float precision and not to three decimals, so it can differ from the
    // drawn value of the same window.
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
        // The close's place in the window's range as a percentage: high 20, low 10 and close 17.5
        // give 75. A window without any range has no such place and leaves its point empty.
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
        // Walks from the newest record of the window to the oldest. The sums are doubles, so the
        // order of adding can affect their last digits.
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
        // Gains are averaged over the rising days alone and losses over the falling days alone,
        // not over the duration. Changes of 2, 4 and -1 give averages of 3 and 1, so the value is
        // 100 - 100 / (3 + 1) = 75. Unchanged days count in neither.
        const double averageGain = ups != 0 ? gains / ups : 0;
        double averageLoss = store(-stored(losses));
        if (downs != 0)
            averageLoss = store(stored(averageLoss) / Decimal::fromInt64(downs));
        // Avoids dividing by zero when nothing fell. A window with no change at all gives 0, not
        // an empty point.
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
    // The longer average starts later, so this shift pairs values of the same record. With periods
    // 12 and 26 it is 14: both shortAverage[14] and longAverage[0] end at record 25. shortPeriod
    // must not exceed longPeriod, or the difference turns into a huge unsigned shift.
    const std::size_t offset = static_cast<std::size_t>(longPeriod - shortPeriod);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = shortAverage[i + offset] - longAverage[i];
    return values;
}

std::vector<double> trendDeviation(std::span<const PriceRecord> records, int duration)
{
    const std::vector<double> average = indicator_math::simpleMovingAverage(floatCloses(records), duration);
    std::vector<double> values(average.size());
    // Average i ends at record i + duration - 1, whose close it is taken from: closes 10, 11 and
    // 15 with a duration of 3 give 15 - 12 = 3.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<double>(records[i + static_cast<std::size_t>(duration) - 1].Close) - average[i];
    return values;
}

std::vector<double> standardDeviation(std::span<const PriceRecord> records, int duration)
{
    const std::vector<float> closes = floatCloses(records);
    return indicator_math::windowDeviation(closes, indicator_math::simpleMovingAverage(closes, duration), duration);
}

// Treats the whole span as one window and divides by its full count, not by count - 1: closes 1
// and 3 have mean 2 and squares adding up to 2, so the result is the root of 2 / 2, which is 1.
// The span must not be empty, because the count is the divisor.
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
        // The square is rounded before it is added and the sum again afterwards; the mean above
        // was rounded in the same way.
        squares = store(stored(squares) + stored(store(deviation * deviation)));
    }
    return std::sqrt(fifteenDigits(store(stored(squares) / count)));
}

// Blends the closes for each period, subtracts long from short and averages that difference for
// the signal line. shortPeriod must not exceed longPeriod, for the same pairing of records as in
// priceOscillator.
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
    // Averages the differences and not the closes, so the signal line starts signal - 1 values
    // after the difference line, and whoever draws it has to shift it by that much.
    lines.signal = indicator_math::simpleMovingAverage(std::span<const double>(lines.difference), signal);
    return lines;
}

std::vector<std::int64_t> onBalanceVolume(std::span<const PriceRecord> records)
{
    std::vector<std::int64_t> totals(records.size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Direction comes from the record's stored Change, so the first record counts too and
        // closes are not compared. Volumes of 100 on a rise, 50 on a fall and 30 unchanged give
        // totals of 100, 50 and 50.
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
    AccumulationTotal total;
    for (std::size_t i = 0; i < records.size(); ++i) {
        total.add(records[i]);
        values[i] = total.value();
    }
    return values;
}

// Starts from zero at the first record given, so the result depends on where the span begins. It
// equals the last value of the series over the same records.
double latestAccumulationDistribution(std::span<const PriceRecord> records)
{
    AccumulationTotal total;
    for (const PriceRecord& day : records)
        total.add(day);
    return total.value();
}

std::vector<double> averageTrueRange(std::span<const PriceRecord> records, int duration)
{
    std::vector<double> values(windowCount(records.size(), duration));
    if (values.empty())
        return values;
    const Decimal periods = Decimal::fromInt64(duration);
    stored_steps::Scaled sum;
    // The first value is a plain average of the first windows' daily ranges; passing no previous
    // close keeps gaps between days out of it.
    for (std::size_t r = 0; r < static_cast<std::size_t>(duration); ++r)
        sum = storedSum(sum, storedRange(records[r], nullptr));
    values[0] = store(stored_steps::toDecimal(sum) / periods);
    for (std::size_t j = static_cast<std::size_t>(duration); j < records.size(); ++j) {
        const std::size_t k = j - static_cast<std::size_t>(duration) + 1;
        const auto previous = stored_steps::fromDecimal(stored(values[k - 1]));
        // Each later value is (previous * (duration - 1) + true range) / duration. With duration
        // 3, ranges 1, 2 and 3 start at 2, and a true range of 5 then gives (2 * 2 + 5) / 3 = 3.
        // Every value builds on the one before, so the loop has to run forwards.
        const auto carried = storedProduct(previous, duration - 1);
        const auto total = storedSum(carried, storedRange(records[j], &records[j - 1].Close));
        values[k] = store(stored_steps::toDecimal(total) / periods);
    }
    return values;
}

std::vector<double> williamsR(std::span<const PriceRecord> records, int duration)
{
    std::vector<double> values(windowCount(records.size(), duration));
    for (std::size_t j = 0; j < values.size(); ++j) {
        const std::size_t i = j + static_cast<std::size_t>(duration) - 1;
        const Extremes range = extremes(records, j, i);
        // Measured down from the window's high: high 20, low 10 and close 12 give 8 / 10 * -100 =
        // -80, and a close at the high gives 0. The width is tested before it divides, so a flat
        // window leaves an empty point.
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
