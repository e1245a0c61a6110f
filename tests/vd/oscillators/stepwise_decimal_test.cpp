// The accumulation/distribution line and the average true range take their
// steps in whole numbers where that gives the same result. Here they are
// held against the same steps taken one by one in the decimal type, each
// result stored as a double and taken back (the way these values have
// always been computed), value for value and as screening text, on
// made-up markets like the benchmark's and on awkward histories.
#include "vd/oscillators/oscillator_math.h"

#include "vd/chart_items/indicator_text.h"
#include "vd/core/decimal.h"
#include "vd/core/ole_date.h"
#include "vd/core/regional_settings.h"
#include "tests/tools/synthetic_prices.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace stepwise_decimal_test {
using namespace vd;

namespace {

using Bars = std::vector<PriceRecord>;

// The reference: every step in the decimal type, every result stored.
Decimal price(float value) { return Decimal::fromFloat(value); }
Decimal stored(double value) { return Decimal::fromDouble(value); }
double store(const Decimal& value) { return value.toDouble(); }

std::vector<double> stepwiseAccumulation(const Bars& records)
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

std::vector<double> stepwiseTrueRange(const Bars& records, int duration)
{
    if (duration < 1 || records.size() < static_cast<std::size_t>(duration))
        return {};
    std::vector<double> values(records.size() - static_cast<std::size_t>(duration) + 1);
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

PriceRecord day(float high, float low, float close, std::int32_t volume)
{
    PriceRecord record;
    record.High = high;
    record.Low = low;
    record.Close = close;
    record.Volume = volume;
    return record;
}

// As the benchmark market is written: prices in cents, every 37th weekday
// (not the first or last) a placeholder.
Bars benchmarkLike(int count, unsigned seed)
{
    const auto bars = vd_tools::syntheticPrices(count, QDate(2010, 6, 30), 20.0, seed);
    Bars records;
    for (std::size_t k = 0; k < bars.size(); ++k) {
        if (k > 0 && k + 1 < bars.size() && k % 37 == 0) {
            records.push_back(placeholderRecord(toOleDate(bars[k].date)));
            continue;
        }
        const auto& b = bars[k];
        records.push_back(day(float(b.high), float(b.low), float(b.close), std::int32_t(b.volume)));
    }
    return records;
}

// Prices with every kind of digits: many places, whole numbers beyond 7
// digits, tiny ones, a low above the high, closes outside the range,
// negative and zero prices, the largest volumes.
Bars awkward(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double scales[] = {1e-7, 0.001, 0.37, 12.3456, 999.999, 123456.7, 98765432.0};
    Bars records;
    for (int i = 0; i < count; ++i) {
        const double scale = scales[random() % std::size(scales)];
        const auto places = static_cast<int>(random() % 6);
        const auto at = [&](double x) {
            const double p = std::pow(10.0, places);
            return static_cast<float>(random() % 3 == 0 ? x : std::round(x * p) / p);
        };
        float high = at(scale * (1 + unit(random)));
        float low = at(scale * (1 - 0.5 * unit(random)));
        float close = at(scale * (0.4 + 1.2 * unit(random)));
        switch (random() % 12) {
        case 0: std::swap(high, low); break;
        case 1: close = 0; break;
        case 2: high = low = close = 0; break;
        case 3: low = -low; close = -close; break;
        case 4: close = high; break;
        case 5: close = low; break;
        case 6: high = std::nextafter(low, 1e30f); break;
        default: break;
        }
        const std::int32_t volume = random() % 5 == 0 ? 2147483647 : static_cast<std::int32_t>(random() % 5000000);
        records.push_back(day(high, low, close, random() % 9 == 0 ? -volume : volume));
    }
    return records;
}

// Holidays (runs of placeholders), zero closes and short files.
std::vector<Bars> awkwardHistories()
{
    Bars holidays = benchmarkLike(400, 11);
    for (std::size_t k = 100; k < 160; ++k)
        holidays[k] = placeholderRecord(holidays[k].Date);
    Bars zeroCloses = benchmarkLike(300, 12);
    for (std::size_t k = 0; k < zeroCloses.size(); k += 5)
        zeroCloses[k].Close = 0;
    return {holidays,
            zeroCloses,
            {day(10.5f, 9.5f, 10.25f, 1000)},
            {day(1, 1, 1, 5), day(2, 1, 1.5f, 7)},
            {placeholderRecord(0), placeholderRecord(0), day(3, 3, 3, 9)},
            awkward(3000, 13),
            awkward(3000, 14)};
}

bool sameDoubles(const std::vector<double>& left, const std::vector<double>& right)
{
    // memcmp must not be handed the null data of an empty vector.
    return left.size() == right.size() &&
        (left.empty() || std::memcmp(left.data(), right.data(), left.size() * sizeof(double)) == 0);
}

class StepwiseDecimal : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QStringLiteral("en_AU"))); }
    void TearDown() override { RegionalSettings::unpin(); }

    static std::vector<Bars> histories()
    {
        std::vector<Bars> all = awkwardHistories();
        for (unsigned seed = 1; seed <= 40; ++seed)
            all.push_back(benchmarkLike(2600, seed));
        return all;
    }
};

TEST_F(StepwiseDecimal, the_accumulation_line_and_its_screening_text_match_the_decimal_steps)
{
    int history = 0;
    for (const Bars& records : histories()) {
        const std::vector<double> expected = stepwiseAccumulation(records);
        EXPECT_TRUE(sameDoubles(oscillator_math::accumulationDistribution(records), expected)) << "history " << history;
        EXPECT_EQ(indicator_text::generalText(oscillator_math::latestAccumulationDistribution(records)),
                  indicator_text::generalText(expected.back()))
            << "history " << history;
        ++history;
    }
}

TEST_F(StepwiseDecimal, the_average_true_range_and_its_screening_text_match_the_decimal_steps)
{
    int history = 0;
    for (const Bars& records : histories()) {
        for (const int duration : {1, 2, 14, 21, static_cast<int>(records.size())}) {
            const std::vector<double> expected = stepwiseTrueRange(records, duration);
            const std::vector<double> values = oscillator_math::averageTrueRange(records, duration);
            EXPECT_TRUE(sameDoubles(values, expected)) << "history " << history << ", duration " << duration;
            if (!values.empty()) {
                EXPECT_EQ(indicator_text::generalText(values.back()), indicator_text::generalText(expected.back()));
            }
        }
        ++history;
    }
}

} // namespace
} // namespace stepwise_decimal_test
