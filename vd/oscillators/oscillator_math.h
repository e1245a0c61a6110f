// The series of the oscillators, as plain functions of price records (oldest
// first, position 0 the oldest): no chart, file or dialog. Each keeps the
// number types and rounding steps that make its values match what the
// program has always drawn and screened (see vd::indicator_math for the
// conventions of the decimal type).
//
// A value that cannot be computed (a division by a zero price or by a window
// of zero range) is kNoValue: the chart leaves the point empty and screening
// reports that there is not enough data.
#pragma once

#include "vd/market_data/PriceRecord.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace vd::oscillator_math {

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
inline bool hasValue(double value) { return !std::isnan(value); }

// The value rounded to 3 decimals, halves away from zero, as the currency
// text of 3 decimals reads back.
double threeDecimals(double value);

// The closes as doubles (each float taken exactly).
std::vector<double> closesOf(std::span<const PriceRecord> records);

// Momentum over `duration` values: value j (0-based) is x[j + duration - 1]
// minus x[j], two values duration - 1 apart, rounded to 3 decimals.
std::vector<double> momentum(std::span<const double> source, int duration);
// The momentum of the newest record that screening gives: the difference of
// the newest and the duration-th newest close taken as a float.
float latestMomentum(std::span<const PriceRecord> records, int duration);
// Smoothed: the same difference of the averages of `averaging` closes, each
// average summed and divided in doubles. Needs duration + averaging - 1
// records.
double latestSmoothedMomentum(std::span<const PriceRecord> records, int duration, int averaging);

// Rate of change: value j is close[j + duration - 1] / close[j], rounded to
// 3 decimals; kNoValue where the earlier close is 0.
std::vector<double> rateOfChange(std::span<const PriceRecord> records, int duration);
// The newest ratio as a float; kNoValue when the earlier close is 0.
double latestRateOfChange(std::span<const PriceRecord> records, int duration);

// Fast stochastic %K: the close's place between the lowest low and the
// highest high of the `duration` records ending on it, in percent; kNoValue
// for a window whose high equals its low.
std::vector<double> stochasticK(std::span<const PriceRecord> records, int duration);

// The relative strength of each window of `duration` stored changes: the
// mean rise of the rising days against the mean fall of the falling days
// (unchanged days count in neither). 100 for rises without a fall, 0 for a
// window without rises.
std::vector<double> relativeStrength(std::span<const PriceRecord> records, int duration);

// The short minus the long simple average of the closes, both ending on the
// same record: one value per record from the long-th on.
std::vector<double> priceOscillator(std::span<const PriceRecord> records, int shortPeriod, int longPeriod);

// Each close minus the simple average of the `duration` closes ending on it.
std::vector<double> trendDeviation(std::span<const PriceRecord> records, int duration);

// The population standard deviation of each window of `duration` closes
// about its simple average.
std::vector<double> standardDeviation(std::span<const PriceRecord> records, int duration);
// The deviation of all the records as screening forms it: the mean of the
// closes taken at 7 significant digits, every step in the decimal type.
double latestStandardDeviation(std::span<const PriceRecord> records);

// MACD: the difference of the short and the long blended average (value i
// belongs to record long + i, 0-based i from 0), and its signal line, the
// simple average of `signal` differences (value j belongs to record
// long + signal + j).
struct Macd {
    std::vector<double> difference;
    std::vector<double> signal;
};
Macd macd(std::span<const PriceRecord> records, int shortPeriod, int longPeriod, int signal, float alpha);

// On-balance volume: the running total of the volumes, added on a day whose
// stored change is positive and taken off on a falling day.
std::vector<std::int64_t> onBalanceVolume(std::span<const PriceRecord> records);

// The accumulation/distribution line: the running total of each day's volume
// weighted by where the close lies in the day's range (+1 at the high, -1 at
// the low, 0 at the middle and on a day without range).
std::vector<double> accumulationDistribution(std::span<const PriceRecord> records);
// Its last value alone, as screening wants it.
double latestAccumulationDistribution(std::span<const PriceRecord> records);

// The average true range: value 0 the mean high-low range of the first
// `duration` records, then each value (previous x (duration - 1) + true
// range) / duration.
std::vector<double> averageTrueRange(std::span<const PriceRecord> records, int duration);

// Williams %R: where the close lies below the highest high of the `duration`
// records ending on it, from 0 (at the high) to -100 (at the low); kNoValue
// for a window whose high equals its low.
std::vector<double> williamsR(std::span<const PriceRecord> records, int duration);

} // namespace vd::oscillator_math
