// Made-up but plausible daily prices (one bar per weekday) for the chart
// pictures and benchmarks: a seeded random walk with drifting volatility,
// the same on every run; and their simple moving average.
#pragma once

#include "platform/chart/chart_codes.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace vd_tools {

struct PriceBar {
    QDate date;
    double open = 0.0;
    double high = 0.0;
    double low = 0.0;
    double close = 0.0;
    double volume = 0.0;
};

inline std::vector<PriceBar> syntheticPrices(int count, QDate lastDay, double startPrice, std::uint32_t seed)
{
    std::mt19937 random(seed);
    auto uniform = [&random] { return (random() + 0.5) / 4294967296.0; };          // (0, 1)
    auto gaussian = [&] { return std::sqrt(-2.0 * std::log(uniform())) * std::cos(6.283185307179586 * uniform()); };

    std::vector<QDate> days;
    for (QDate day = lastDay; static_cast<int>(days.size()) < count; day = day.addDays(-1)) {
        if (day.dayOfWeek() <= 5)
            days.push_back(day);
    }
    std::reverse(days.begin(), days.end());

    std::vector<PriceBar> bars;
    double close = startPrice;
    double volatility = 0.014;
    for (const QDate& day : days) {
        volatility = std::clamp(volatility * (1.0 + 0.08 * gaussian()), 0.006, 0.035);
        const double open = close * (1.0 + 0.3 * volatility * gaussian());
        close = open * (1.0 + 0.0004 + volatility * gaussian());
        const double high = std::max(open, close) * (1.0 + std::abs(0.5 * volatility * gaussian()));
        const double low = std::min(open, close) * (1.0 - std::abs(0.5 * volatility * gaussian()));
        const double volume = std::round(2.0e6 * (0.6 + uniform()) * (1.0 + 30.0 * volatility));
        auto cents = [](double v) { return std::round(v * 100.0) / 100.0; };
        bars.push_back({day, cents(open), cents(high), cents(low), cents(close), volume});
    }
    return bars;
}

// The simple moving average of the closes over `length` bars; the bars
// before the first full window are holes.
inline std::vector<double> movingAverage(const std::vector<PriceBar>& bars, int length)
{
    std::vector<double> average(bars.size(), platform::chart::kHoleValue);
    double sum = 0.0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        sum += bars[i].close;
        if (i >= static_cast<std::size_t>(length))
            sum -= bars[i - static_cast<std::size_t>(length)].close;
        if (i + 1 >= static_cast<std::size_t>(length))
            average[i] = sum / length;
    }
    return average;
}

} // namespace vd_tools
