// The computations of the price indicators and oscillators, as plain
// functions of closes or bars (oldest first, position 0 the oldest): no
// chart, file or dialog. Each follows the number types and rounding steps
// that make its values match what the program has always shown:
//   - a 4-byte price enters decimal arithmetic at 7 significant digits,
//     a double at 15 (see vd::Decimal);
//   - "rounded to 15 significant digits" is the double's round trip through
//     the decimal type.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vd::indicator_math {

// The double rounded to 15 significant digits (halves to even).
double fifteenDigits(double value);
// The float as the decimal type holds it (7 significant digits), as a double:
// the number path of every price from a record to a chart point.
double sevenDigits(float value);

// The simple moving average of the closes over `duration` records: value j
// (0-based) is the mean of closes j to j + duration - 1. Each window is summed
// anew, newest close first, in doubles; the sum, at 15 digits, is divided by
// the duration in the decimal type. Empty when there are fewer closes than
// the duration or the duration is below 1.
std::vector<double> simpleMovingAverage(std::span<const float> closes, int duration);
// The same average of a series of doubles; a window holding a value that is
// not a number (a point without value) averages to not a number.
std::vector<double> simpleMovingAverage(std::span<const double> values, int duration);

// The same mean over the last `duration` closes as screening takes it: summed
// oldest first with every partial sum at 15 digits, divided in doubles and
// rounded to 15 digits. Requires 1 <= duration <= closes.size().
double latestSimpleAverage(std::span<const float> closes, int duration);

// The linearly weighted moving average: the newest close of a window weighs
// `duration`, the oldest 1, the sum divided by 1 + 2 + ... + duration; all in
// doubles. Aligned like simpleMovingAverage.
std::vector<double> linearMovingAverage(std::span<const float> closes, int duration);

// The blend of a close with the simple average of the window that ends on
// it: value i (0-based) belongs to close duration + i and is
// alpha x close + (1 - alpha) x average, both factors rounded to floats and
// combined in the decimal type. `average` is simpleMovingAverage's result;
// one value fewer than it.
std::vector<double> exponentialBlend(std::span<const float> closes, std::span<const double> average, int duration,
                                     float alpha);

// The envelope lines of an average: (1 + offset) and (1 - offset) times each
// value, in doubles, rounded to 15 digits.
struct Envelope {
    std::vector<double> upper;
    std::vector<double> lower;
};
Envelope envelopeLines(std::span<const double> average, double offset);

// The population standard deviation of each window of `duration` closes
// around its average, every step in the decimal type and stored as a double
// before the next uses it; the square root taken in doubles.
std::vector<double> windowDeviation(std::span<const float> closes, std::span<const double> average, int duration);

// The bands average +- width x deviation, in the decimal type.
struct Bands {
    std::vector<double> upper;
    std::vector<double> lower;
};
Bands bollingerBands(std::span<const double> average, std::span<const double> deviation, int width);

// The values of one day from its high, low and close: computed in doubles
// with the operands added in the order shown, the quotient stored as a float.
float typicalPrice(float high, float low, float close);  // (high + close + low) / 3
float medianPrice(float high, float low);                // (low + high) / 2
float weightedClose(float high, float low, float close); // (2 x close + high + low) / 4

} // namespace vd::indicator_math
