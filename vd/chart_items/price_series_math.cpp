/*
 * Computes moving averages, the lines drawn around them and single-bar price formulas, from values
 * ordered oldest to newest. An averaging function gives one value per full window, so result j
 * belongs to the bar at j + duration - 1. The envelope, deviation and band functions take such an
 * average and return lines of the same length, aligned with it. No state is kept between calls.
 * Values pass through Decimal or float at chosen steps, so moving a conversion or changing the
 * order of a sum can alter the last digits.
 */
#include "vd/chart_items/price_series_math.h"

#include "vd/core/decimal.h"

#include <cmath>

namespace vd::indicator_math {

namespace {

// Number of full windows: 10 records with duration 4 give 7. The test for duration below 1 comes
// first, because a negative value cast to an unsigned type would become huge.
std::size_t windowCount(std::size_t records, int duration)
{
    if (duration < 1 || records < static_cast<std::size_t>(duration))
        return 0;
    return records - static_cast<std::size_t>(duration) + 1;
}

double toDouble(const Decimal& value) { return value.toDouble(); }

} // namespace

double fifteenDigits(double value) { return Decimal::fromDouble(value).toDouble(); }

double sevenDigits(float value) { return Decimal::fromFloat(value).toDouble(); }

namespace {

// Value j is the mean of values j to j + duration - 1, summed newest first
// in doubles and divided in the decimal type. A window with a value that is
// not a number gives a value that is not a number.
template <typename Value>
std::vector<double> windowAverages(std::span<const Value> values, int duration)
{
    const std::size_t count = windowCount(values.size(), duration);
    std::vector<double> average(count);
    const Decimal divisor = Decimal::fromInt64(duration);
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t newest = j + static_cast<std::size_t>(duration) - 1;
        double sum = 0;
        // Counts down with an unsigned index: the test compares before the decrement, so the body
        // sees newest to j and never a wrapped index, even at j = 0.
        for (std::size_t t = newest + 1; t-- > j;)
            sum += static_cast<double>(values[t]);
        average[j] = std::isnan(sum) ? sum : toDouble(Decimal::fromDouble(sum) / divisor);
    }
    return average;
}

} // namespace

std::vector<double> simpleMovingAverage(std::span<const float> closes, int duration)
{
    return windowAverages(closes, duration);
}

std::vector<double> simpleMovingAverage(std::span<const double> values, int duration)
{
    return windowAverages(values, duration);
}

// Averages only the last window, oldest value first and rounded after each addition, so its last
// digits can differ from simpleMovingAverage. Duration must lie between 1 and the number of
// closes, or the loop does not run and nothing is summed.
double latestSimpleAverage(std::span<const float> closes, int duration)
{
    double sum = 0;
    for (std::size_t t = closes.size() - static_cast<std::size_t>(duration); t < closes.size(); ++t)
        sum = fifteenDigits(sum + static_cast<double>(closes[t]));
    return fifteenDigits(sum / duration);
}

// The newest close weighs duration, the oldest 1, and the divisor is the sum of the weights.
// Closes 10, 11, 13 with duration 3 give (3 * 13 + 2 * 11 + 10) / 6, about 11.83.
std::vector<double> linearMovingAverage(std::span<const float> closes, int duration)
{
    const std::size_t count = windowCount(closes.size(), duration);
    std::vector<double> average(count);
    const std::int64_t divisor = static_cast<std::int64_t>(duration) * (duration + 1) / 2;
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t newest = j + static_cast<std::size_t>(duration) - 1;
        double sum = 0;
        for (int i = 0; i < duration; ++i)
            sum += static_cast<double>(static_cast<float>(duration - i)) * closes[newest - static_cast<std::size_t>(i)];
        average[j] = sum / static_cast<double>(divisor);
    }
    return average;
}

// Value i mixes the newest close of window i + 1 with that window's average, not with the previous
// blend, so the result is one shorter than the average. Closes 10, 11, 12, 16 with duration 3 and
// alpha 0.5 have averages 11 and 13 and give 16 * 0.5 + 13 * 0.5 = 14.5. Closes must hold at least
// duration + average.size() - 1 values.
std::vector<double> exponentialBlend(std::span<const float> closes, std::span<const double> average, int duration,
                                     float alpha)
{
    if (average.size() < 2)
        return {};
    std::vector<double> blend(average.size() - 1);
    const Decimal rest = Decimal::fromFloat(static_cast<float>(1.0 - static_cast<double>(alpha)));
    for (std::size_t i = 0; i < blend.size(); ++i) {
        const float weighted =
            static_cast<float>(static_cast<double>(closes[static_cast<std::size_t>(duration) + i]) * alpha);
        blend[i] = toDouble(Decimal::fromFloat(weighted) + rest * Decimal::fromDouble(average[i + 1]));
    }
    return blend;
}

// The offset is a fraction, not a percentage: 0.05 around an average of 100 gives 105 and 95.
Envelope envelopeLines(std::span<const double> average, double offset)
{
    Envelope lines{std::vector<double>(average.size()), std::vector<double>(average.size())};
    for (std::size_t l = 0; l < average.size(); ++l) {
        lines.upper[l] = fifteenDigits((offset + 1) * average[l]);
        lines.lower[l] = fifteenDigits((1 - offset) * average[l]);
    }
    return lines;
}

// Divides by duration, not duration - 1, and expects average[l] to be the mean of the window
// starting at l. Closes 2, 4, 6 with mean 4 give the square root of 8 / 3, about 1.63.
std::vector<double> windowDeviation(std::span<const float> closes, std::span<const double> average, int duration)
{
    std::vector<double> deviation(average.size());
    const Decimal divisor = Decimal::fromInt64(duration);
    for (std::size_t l = 0; l < average.size(); ++l) {
        const Decimal mean = Decimal::fromDouble(average[l]);
        const std::size_t newest = l + static_cast<std::size_t>(duration) - 1;
        double sum = 0;
        for (int j = 0; j < duration; ++j) {
            const double d = toDouble(Decimal::fromFloat(closes[newest - static_cast<std::size_t>(j)]) - mean);
            const Decimal dd = Decimal::fromDouble(d);
            const double squared = toDouble(dd * dd);
            sum = toDouble(Decimal::fromDouble(sum) + Decimal::fromDouble(squared));
        }
        const double variance = toDouble(Decimal::fromDouble(sum) / divisor);
        deviation[l] = std::sqrt(fifteenDigits(variance));
    }
    return deviation;
}

// Both inputs need the same length, as only the average's is used for the loop. Mean 50, deviation
// 1.5 and width 2 give 53 and 47.
Bands bollingerBands(std::span<const double> average, std::span<const double> deviation, int width)
{
    Bands bands{std::vector<double>(average.size()), std::vector<double>(average.size())};
    const Decimal k = Decimal::fromInt64(width);
    for (std::size_t l = 0; l < average.size(); ++l) {
        const Decimal mean = Decimal::fromDouble(average[l]);
        const Decimal spread = k * Decimal::fromDouble(deviation[l]);
        bands.upper[l] = toDouble(mean + spread);
        bands.lower[l] = toDouble(mean - spread);
    }
    return bands;
}

// The sum is formed in double and narrowed once at the end, so no rounding to float happens
// between the additions.
float typicalPrice(float high, float low, float close)
{
    return static_cast<float>((static_cast<double>(high) + close + low) / 3);
}

float medianPrice(float high, float low) { return static_cast<float>((static_cast<double>(low) + high) / 2); }

// The close counts twice: high 12, low 8 and close 11 give (22 + 12 + 8) / 4 = 10.5.
float weightedClose(float high, float low, float close)
{
    return static_cast<float>((2 * static_cast<double>(close) + high + low) / 4);
}

} // namespace vd::indicator_math
