// The oscillator computations on small tables worked out by hand from their
// formulas, number types and rounding steps, and cross-checked against the
// textbook definitions on a long made-up series.
#include "vd/oscillators/oscillator_math.h"

#include "vd/chart_items/indicator_text.h"
#include "vd/chart_items/price_series_math.h"
#include "vd/core/regional_settings.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace oscillator_math_test {
using namespace vd;
using namespace vd::oscillator_math;

namespace {

using Bars = std::vector<PriceRecord>;

class OscillatorMath : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QStringLiteral("en_AU"))); }
    void TearDown() override { RegionalSettings::unpin(); }
};

PriceRecord bar(double high, double low, double close, double change = 0, std::int32_t volume = 0)
{
    PriceRecord day;
    day.High = static_cast<float>(high);
    day.Low = static_cast<float>(low);
    day.Close = static_cast<float>(close);
    day.Change = static_cast<float>(change);
    day.Volume = volume;
    return day;
}

std::vector<PriceRecord> closes(std::initializer_list<double> values)
{
    std::vector<PriceRecord> records;
    for (const double value : values)
        records.push_back(bar(value, value, value));
    return records;
}

std::vector<PriceRecord> changes(std::initializer_list<double> values)
{
    std::vector<PriceRecord> records;
    for (const double value : values)
        records.push_back(bar(10, 10, 10, value));
    return records;
}

std::vector<PriceRecord> rising(int count)
{
    std::vector<PriceRecord> records;
    for (int c = 1; c <= count; ++c)
        records.push_back(bar(c, c, c));
    return records;
}

QString text(double value) { return indicator_text::generalText(value); }

// Values with kNoValue compared as "none".
std::vector<QString> shown(const std::vector<double>& values)
{
    std::vector<QString> texts;
    for (const double value : values)
        texts.push_back(hasValue(value) ? text(value) : QStringLiteral("none"));
    return texts;
}

} // namespace

TEST_F(OscillatorMath, momentum_differs_values_n_minus_one_apart_and_draws_three_decimals)
{
    EXPECT_EQ(momentum(closesOf(closes({10, 11, 12, 13})), 3), (std::vector<double>{2, 2}));
    const auto pair = closes({1.2345, 1.2356});
    EXPECT_EQ(momentum(closesOf(pair), 2), (std::vector<double>{0.001}));
    EXPECT_EQ(momentum(closesOf(closes({1.2356, 1.2345})), 2), (std::vector<double>{-0.001}));
    // Screening takes the difference as a float, unrounded.
    EXPECT_EQ(indicator_text::floatText(latestMomentum(pair, 2)), QStringLiteral("0.001099944"));
    EXPECT_EQ(latestMomentum(closes({5, 10, 11, 12, 13}), 3), 2.0f);
    // Smoothed N = 3, M = 2 over four records: av(3) - av(1), each of two closes.
    EXPECT_EQ(latestSmoothedMomentum(closes({1, 2, 4, 8}), 3, 2), 6 - 1.5);
    EXPECT_TRUE(momentum(closesOf(closes({1, 2})), 3).empty());
}

TEST_F(OscillatorMath, rate_of_change_is_a_ratio_drawn_at_three_decimals)
{
    EXPECT_EQ(rateOfChange(closes({10, 11, 12, 15}), 3), (std::vector<double>{1.2, 1.364}));
    EXPECT_EQ(rateOfChange(closes({7, 7}), 2), (std::vector<double>{1}));
    EXPECT_EQ(indicator_text::floatText(static_cast<float>(latestRateOfChange(closes({11, 15}), 2))),
              QStringLiteral("1.363636"));
    // An earlier close of 0 gives no ratio, on the chart and in screening.
    EXPECT_EQ(shown(rateOfChange(closes({0, 5, 6}), 2)), (std::vector<QString>{"none", "1.2"}));
    EXPECT_FALSE(hasValue(latestRateOfChange(closes({0, 5}), 2)));
}

TEST_F(OscillatorMath, stochastic_k_places_the_close_in_the_window_range_and_d_averages_it)
{
    const std::vector<PriceRecord> bars{bar(10, 8, 9), bar(11, 9, 10), bar(12, 9, 11)};
    EXPECT_EQ(stochasticK(bars, 3), (std::vector<double>{75}));
    const std::vector<double> k{75, 50, 100};
    EXPECT_EQ(indicator_math::simpleMovingAverage(std::span<const double>(k), 3), (std::vector<double>{75}));
    // A flat window has no %K, and a %D over it has none either.
    const std::vector<PriceRecord> flat{bar(5, 5, 5), bar(5, 5, 5), bar(6, 4, 5), bar(8, 4, 8)};
    const auto withHole = stochasticK(flat, 2);
    EXPECT_EQ(shown(withHole), (std::vector<QString>{"none", "50", "100"}));
    EXPECT_EQ(shown(indicator_math::simpleMovingAverage(std::span<const double>(withHole), 2)),
              (std::vector<QString>{"none", "75"}));
}

TEST_F(OscillatorMath, relative_strength_averages_rises_and_falls_by_their_own_counts)
{
    // Oldest first: +1, +2, -1, 0, +1 (newest first +1, 0, -1, +2, +1).
    EXPECT_EQ(text(relativeStrength(changes({1, 2, -1, 0, 1}), 5).back()), QStringLiteral("57.1428571428571"));
    const struct {
        std::vector<PriceRecord> records;
        double expected;
    } cases[] = {
        {std::vector<PriceRecord>(14, bar(10, 10, 10, 0.5)), 100}, // rises without a fall: the top
        {std::vector<PriceRecord>(14, bar(10, 10, 10, 0)), 0},     // no change at all
        {std::vector<PriceRecord>(14, bar(10, 10, 10, -0.5)), 0},  // only falls
    };
    for (const auto& c : cases)
        EXPECT_EQ(relativeStrength(c.records, 14), (std::vector<double>{c.expected}));
    EXPECT_EQ(relativeStrength(changes({1, -1, 3}), 2).size(), 2u);
}

TEST_F(OscillatorMath, average_differences_and_deviations_of_rising_closes)
{
    EXPECT_EQ(priceOscillator(rising(21), 9, 21), (std::vector<double>{6}));       // 17 - 11
    EXPECT_EQ(priceOscillator(rising(22), 12, 12), (std::vector<double>(11, 0.0))); // equal periods
    EXPECT_EQ(trendDeviation(rising(21), 21), (std::vector<double>{10}));
    EXPECT_EQ(trendDeviation(rising(25), 21), (std::vector<double>(5, 10.0)));
    EXPECT_EQ(standardDeviation(closes({10, 12}), 2), (std::vector<double>{1})); // population, not 1.41421
    EXPECT_NEAR(standardDeviation(rising(21), 21).front(), 6.05530, 5e-6);
    EXPECT_EQ(latestStandardDeviation(closes({10, 12})), 1);
    EXPECT_NEAR(latestStandardDeviation(rising(21)), std::sqrt(770.0 / 21), 1e-13);
    // A float close of 1.1: the drawn average takes it exactly, each deviation
    // at 7 digits; screening forms its mean at 7 digits too.
    const auto constant = closes({1.1, 1.1, 1.1});
    EXPECT_NEAR(standardDeviation(constant, 3).front(), 2.38e-8, 1e-10);
    EXPECT_EQ(latestStandardDeviation(constant), 0);
    EXPECT_GT(std::fabs(trendDeviation(constant, 3).front()), 0);
    EXPECT_LT(std::fabs(trendDeviation(constant, 3).front()), 1e-14);
}

TEST_F(OscillatorMath, macd_lines_align_after_the_long_period_and_alpha_one_gives_zero)
{
    const auto records = rising(30);
    const Macd one = macd(records, 3, 5, 4, 1.0f);
    ASSERT_EQ(one.difference.size(), 25u); // records 6 to 30
    ASSERT_EQ(one.signal.size(), 22u);     // records 9 to 30
    EXPECT_TRUE(std::all_of(one.difference.begin(), one.difference.end(), [](double v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(one.signal.begin(), one.signal.end(), [](double v) { return v == 0; }));
    // Alpha 0: each average is the simple average ending on its record.
    const Macd zero = macd(records, 3, 5, 4, 0.0f);
    EXPECT_EQ(zero.difference.front(), 5.0 - 4.0); // mean of 4..6 minus mean of 2..6
    EXPECT_EQ(zero.signal.front(), 1.0);
    // L + G records give one signal value.
    EXPECT_EQ(macd(rising(9), 3, 5, 4, 0.1f).signal.size(), 1u);
}

TEST_F(OscillatorMath, on_balance_volume_follows_the_sign_of_the_stored_change)
{
    EXPECT_EQ(onBalanceVolume(Bars{bar(1, 1, 1, 0.10, 1000), bar(1, 1, 1, -0.05, 400), bar(1, 1, 1, 0, 700)}),
              (std::vector<std::int64_t>{1000, 600, 600}));
    EXPECT_EQ(onBalanceVolume(Bars{bar(1, 1, 1, -0.10, 1000), bar(1, 1, 1, -0.05, 400), bar(1, 1, 1, 0, 700)}),
              (std::vector<std::int64_t>{-1000, -1400, -1400}));
    // Heavy trading leaves the 32-bit range without wrapping.
    const std::vector<PriceRecord> heavy(3, bar(1, 1, 1, 1, 2'000'000'000));
    EXPECT_EQ(onBalanceVolume(heavy).back(), 6'000'000'000);
}

TEST_F(OscillatorMath, accumulation_weighs_the_volume_by_the_close_in_the_range)
{
    const struct {
        PriceRecord day;
        double expected;
    } cases[] = {
        {bar(12, 10, 11, 0, 500), 0},     // at the middle
        {bar(12, 10, 12, 0, 500), 500},   // at the high
        {bar(12, 10, 10, 0, 500), -500},  // at the low
        {bar(12, 10, 11.5, 0, 400), 200}, // three quarters up
        {bar(7, 7, 7, 0, 900), 0},        // a day without range
        {bar(7, 7, 8, 0, 900), 0},        // no range, a close outside it: adds nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(accumulationDistribution(std::vector<PriceRecord>{c.day}), (std::vector<double>{c.expected}));
    EXPECT_EQ(accumulationDistribution(Bars{bar(12, 10, 12, 0, 500), bar(12, 10, 10, 0, 200)}),
              (std::vector<double>{500, 300}));
}

TEST_F(OscillatorMath, true_range_starts_from_the_mean_range_and_counts_gaps)
{
    const std::vector<PriceRecord> bars{bar(11, 9, 10), bar(12, 10, 11), bar(14, 12, 13), bar(13, 13, 13)};
    // Mean range 2; then the gap up from 11 to a low of 12 counts 14 - 11 = 3;
    // then a flat day 0 from 13 to 13.
    EXPECT_EQ(averageTrueRange(bars, 2), (std::vector<double>{2, 2.5, 1.25}));
    EXPECT_EQ(averageTrueRange(bars, 4), (std::vector<double>{1.5}));
    EXPECT_TRUE(averageTrueRange(bars, 5).empty());
}

TEST_F(OscillatorMath, williams_r_runs_from_zero_at_the_high_to_minus_hundred_at_the_low)
{
    EXPECT_EQ(williamsR(Bars{bar(10, 8, 9), bar(12, 9, 12)}, 2), (std::vector<double>{0}));
    EXPECT_EQ(williamsR(Bars{bar(10, 8, 9), bar(12, 9, 8)}, 2), (std::vector<double>{-100}));
    EXPECT_EQ(williamsR(Bars{bar(10, 8, 9), bar(12, 9, 11)}, 2), (std::vector<double>{-25}));
    EXPECT_EQ(shown(williamsR(Bars{bar(5, 5, 5), bar(5, 5, 5)}, 2)), (std::vector<QString>{"none"}));
}

// The series agree with their textbook definitions, computed plainly in
// doubles, on ten years of made-up bars.
TEST_F(OscillatorMath, series_agree_with_the_textbook_on_a_long_series)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> step(-0.4, 0.41);
    std::vector<PriceRecord> bars;
    double close = 20;
    for (int d = 0; d < 2600; ++d) {
        const double previous = close;
        close = std::max(1.0, close + step(random));
        const double high = std::max(previous, close) + 0.25;
        const double low = std::min(previous, close) - 0.25;
        bars.push_back(bar(high, low, close, static_cast<float>(close) - static_cast<float>(previous), 1000 + d));
    }
    const int n = 14;
    const auto h = [&](std::size_t i) { return static_cast<double>(bars[i].High); };
    const auto l = [&](std::size_t i) { return static_cast<double>(bars[i].Low); };
    const auto c = [&](std::size_t i) { return static_cast<double>(bars[i].Close); };
    // %R and the true range take each price at the 7 digits it is entered with.
    const auto h7 = [&](std::size_t i) { return indicator_math::sevenDigits(bars[i].High); };
    const auto l7 = [&](std::size_t i) { return indicator_math::sevenDigits(bars[i].Low); };
    const auto c7 = [&](std::size_t i) { return indicator_math::sevenDigits(bars[i].Close); };
    const auto k = stochasticK(bars, n);
    const auto r = williamsR(bars, n);
    const auto atr = averageTrueRange(bars, n);
    const auto deviation = standardDeviation(bars, n);
    double wilder = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        wilder += h7(i) - l7(i);
    wilder /= n;
    for (std::size_t j = 0; j < k.size(); ++j) {
        const std::size_t last = j + static_cast<std::size_t>(n) - 1;
        double hh = h(j), ll = l(j), sum = 0, squares = 0;
        for (std::size_t i = j; i <= last; ++i) {
            hh = std::max(hh, h(i));
            ll = std::min(ll, l(i));
            sum += c(i);
        }
        const double mean = sum / n;
        for (std::size_t i = j; i <= last; ++i)
            squares += (c(i) - mean) * (c(i) - mean);
        if (j > 0) {
            const double trueRange = std::max({h7(last) - l7(last), std::fabs(h7(last) - c7(last - 1)),
                                               std::fabs(l7(last) - c7(last - 1))});
            wilder = (wilder * (n - 1) + trueRange) / n;
        }
        ASSERT_NEAR(k[j], (c(last) - ll) / (hh - ll) * 100, 1e-9) << j;
        const double hh7 = indicator_math::sevenDigits(static_cast<float>(hh));
        const double ll7 = indicator_math::sevenDigits(static_cast<float>(ll));
        ASSERT_NEAR(r[j], (hh7 - c7(last)) / (hh7 - ll7) * -100, 1e-9) << j;
        ASSERT_NEAR(atr[j], wilder, 1e-9) << j;
        // Each deviation takes its close at 7 digits: a few millionths apart.
        ASSERT_NEAR(deviation[j], std::sqrt(squares / n), 1e-5) << j;
    }
    // The price oscillator and the on-balance volume, likewise.
    const auto oscillator = priceOscillator(bars, 9, 21);
    const auto totals = onBalanceVolume(bars);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        total += bars[i].Change > 0 ? bars[i].Volume : bars[i].Change < 0 ? -bars[i].Volume : 0;
        ASSERT_EQ(totals[i], total);
    }
    for (std::size_t j = 0; j < oscillator.size(); ++j) {
        double shortSum = 0, longSum = 0;
        for (std::size_t i = j; i < j + 21; ++i)
            longSum += c(i);
        for (std::size_t i = j + 12; i < j + 21; ++i)
            shortSum += c(i);
        ASSERT_NEAR(oscillator[j], shortSum / 9 - longSum / 21, 1e-9) << j;
    }
}
} // namespace oscillator_math_test
