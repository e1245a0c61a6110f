// The indicator computations on small tables worked out by hand.
#include "vd/chart_items/price_series_math.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <numeric>
#include <vector>

namespace price_series_math_test {
using namespace vd::indicator_math;

namespace {
// Narrows each value to float, as closes are stored. 1.1 then is no longer exactly 1.1, which
// shows in the late digits of a double average; values such as 10.5 stay exact.
std::vector<float> closesOf(std::initializer_list<double> values)
{
    std::vector<float> closes;
    for (const double value : values)
        closes.push_back(static_cast<float>(value));
    return closes;
}

// The textbook simple mean of each window, for cross-checking.
std::vector<double> textbookMean(const std::vector<float>& closes, int n)
{
    std::vector<double> means;
    // The addition keeps the test free of unsigned wrap-around: with fewer closes than n the loop
    // does not run and the result is empty. The start value 0.0 makes the sum a double, and n must
    // not be zero.
    for (std::size_t j = 0; j + static_cast<std::size_t>(n) <= closes.size(); ++j)
        means.push_back(std::accumulate(closes.begin() + long(j), closes.begin() + long(j) + n, 0.0) / n);
    return means;
}
} // namespace

TEST(PriceSeriesMath, daily_values_round_to_a_float_in_the_order_of_their_formula)
{
    // High 1, close 1, low 2: the typical price 4/3 becomes 1.333333 on its way to the chart.
    EXPECT_EQ(sevenDigits(typicalPrice(1, 2, 1)), 1.333333);
    EXPECT_EQ(typicalPrice(10, 8, 9), 9.0f);
    EXPECT_EQ(medianPrice(10, 8), 9.0f);
    // The close counts twice: (18 + 10 + 8) / 4. The next case also catches swapped arguments,
    // since taking 12 as the close and 10 as the high would give 9.5.
    EXPECT_EQ(weightedClose(10, 8, 9), 9.0f);
    EXPECT_EQ(weightedClose(12, 4, 10), 9.0f); // (20 + 12 + 4) / 4
    EXPECT_EQ(typicalPrice(0, 0, 0), 0.0f);
}

TEST(PriceSeriesMath, simple_average_windows_align_on_their_newest_record_and_match_the_textbook)
{
    const auto closes = closesOf({1.1, 2.2, 3.3, 4.4, 5.5, 6.7});
    const auto average = simpleMovingAverage(closes, 3);
    // Six closes hold four windows of three, the first over records 1 to 3 and the last over 4 to
    // 6.
    ASSERT_EQ(average.size(), 4u);
    const auto textbook = textbookMean(closes, 3);
    for (std::size_t j = 0; j < average.size(); ++j)
        EXPECT_NEAR(average[j], textbook[j], 1e-12) << j;
    // The float closes enter exactly; the sum is cut to 15 digits before the division.
    EXPECT_EQ(QString::number(average[0], 'g', 15), QStringLiteral("2.20000000794729"));
    // The limits of the duration: a window as long as the data gives one value, a longer one gives
    // none, and zero gives none instead of a division by zero.
    EXPECT_EQ(simpleMovingAverage(closes, 6).size(), 1u);
    EXPECT_TRUE(simpleMovingAverage(closes, 7).empty());
    EXPECT_TRUE(simpleMovingAverage(closes, 0).empty());
    // The mean of 10, 10.5 and 11; the 9 lies before the window.
    EXPECT_EQ(latestSimpleAverage(closesOf({9, 10, 10.5, 11}), 3), 10.5);
}

TEST(PriceSeriesMath, linear_average_weighs_the_newest_most)
{
    // Weights 1, 2 and 3 from oldest to newest: (10 + 22 + 36) / 6.
    const auto three = linearMovingAverage(closesOf({10, 11, 12}), 3);
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(QString::number(three[0], 'g', 15), QStringLiteral("11.3333333333333"));
    const auto two = linearMovingAverage(closesOf({3, 6, 9}), 2); // weights 1 and 2, divisor 3
    // (3 + 12) / 3 and (6 + 18) / 3.
    EXPECT_EQ(two, (std::vector<double>{5, 8}));
}

TEST(PriceSeriesMath, exponential_blend_of_the_close_and_its_window_average)
{
    const auto closes = closesOf({10, 11, 12, 13, 15});
    // Each blend pairs a close with the average of the window ending on that same record, but the
    // first average is left out. Five closes give three averages and two blends: 13 with 12, then
    // 15 with 13 1/3.
    const auto average = simpleMovingAverage(closes, 3); // 11, 12, 13 1/3
    const struct {
        float alpha;
        std::vector<double> expected;
    } cases[] = {
        {0.5f, {12.5, 14.1666666666667}}, // 0.5 x 13 + 0.5 x 12
        {0.0f, {average[1], average[2]}}, // the simple average
        {1.0f, {13, 15}},                 // the close
    };
    for (const auto& c : cases) {
        const auto blend = exponentialBlend(closes, average, 3, c.alpha);
        ASSERT_EQ(blend.size(), 2u) << c.alpha;
        for (std::size_t i = 0; i < blend.size(); ++i)
            EXPECT_NEAR(blend[i], c.expected[i], 1e-12) << c.alpha << " value " << i;
    }
    // The shortest input that gives a value is one close more than the window. With three closes
    // there is one average, and leaving it out leaves nothing.
    EXPECT_EQ(exponentialBlend(closesOf({10, 11, 12, 13}), simpleMovingAverage(closesOf({10, 11, 12, 13}), 3), 3, 0.5f),
              (std::vector<double>{12.5}));
    EXPECT_TRUE(exponentialBlend(closesOf({10, 11, 12}), simpleMovingAverage(closesOf({10, 11, 12}), 3), 3, 0.5f).empty());
}

TEST(PriceSeriesMath, envelope_lines_lie_the_offset_above_and_below_the_average)
{
    const auto average = simpleMovingAverage(closesOf({10, 10, 10, 10}), 3);
    // The offset is a fraction, not a percentage: 0.05 puts the lines at 10 x 1.05 and 10 x 0.95.
    const Envelope lines = envelopeLines(average, 0.05);
    EXPECT_EQ(lines.upper, (std::vector<double>{10.5, 10.5}));
    EXPECT_EQ(lines.lower, (std::vector<double>{9.5, 9.5}));
}

TEST(PriceSeriesMath, bollinger_bands_use_the_population_deviation)
{
    const auto closes = closesOf({1, 2, 3, 4, 5, 6});
    const auto average = simpleMovingAverage(closes, 5);
    const auto deviation = windowDeviation(closes, average, 5);
    const Bands bands = bollingerBands(average, deviation, 2);
    ASSERT_EQ(average, (std::vector<double>{3, 4}));
    // Columns are average, upper and lower band. For the window 1 to 5 the squared distances from
    // 3 add up to 10; divided by 5 that is 2, so the upper band is 3 + 2 x 1.41421. Dividing by 4,
    // as a sample deviation does, would give 1.58114 instead of 1.41421.
    const double expected[2][3] = {{3, 5.82843, 0.17157}, {4, 6.82843, 1.17157}};
    for (std::size_t l = 0; l < 2; ++l) {
        EXPECT_NEAR(deviation[l], std::sqrt(2.0), 1e-14);
        // Half a unit of the fifth decimal, the precision of the table above.
        EXPECT_NEAR(bands.upper[l], expected[l][1], 5e-6);
        EXPECT_NEAR(bands.lower[l], expected[l][2], 5e-6);
        // The textbook population deviation of the window.
        double squares = 0;
        for (std::size_t j = l; j < l + 5; ++j)
            squares += (closes[j] - average[l]) * (closes[j] - average[l]);
        EXPECT_NEAR(deviation[l], std::sqrt(squares / 5), 1e-12);
    }
    // Equal closes must give exactly 0, without a rounding residue or the NaN that the root of a
    // slightly negative number would be.
    const auto flat = closesOf({7, 7, 7});
    const auto flatAverage = simpleMovingAverage(flat, 3);
    EXPECT_EQ(windowDeviation(flat, flatAverage, 3), (std::vector<double>{0}));
}
} // namespace price_series_math_test
