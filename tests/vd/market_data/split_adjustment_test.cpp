// The arithmetic of a split adjustment: the ratio's checks, the records a
// range of dates covers, and the division of their prices.
#include "tests/vd/market_data/market_folders.h"

#include "vd/market_data/split_adjustment.h"

#include "tests/support/printers.h"
#include "vd/core/regional_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using namespace vd;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

const QString kLeft =
    QStringLiteral("[CALCULATION ERROR] Left side of ratio is invalid, must be numeric and positive.");
const QString kRight =
    QStringLiteral("[CALCULATION ERROR] Right side of ratio is invalid, must be numeric and positive.");


// One trading week, Monday to Friday, with a placeholder on Wednesday. PriceHistory counts from 1,
// so prices[2] is Tuesday and prices[3] the placeholder.
PriceHistory history()
{
    PriceHistory prices;
    for (const PriceRecord& record : {bar(kMon6, 2.0f, 1.0f, 1.0f, 100), bar(kTue7, 3.0f, 2.0f, 1.0f, 200),
                                      placeholderOn(kWed8), bar(kThu9, 5.0f, 4.0f, 2.0f, 300),
                                      bar(kFri10, 7.0f, 6.0f, 2.0f, 400)})
        prices.append(record);
    return prices;
}

// Returns a copy, so a snapshot taken before an adjustment is not changed by it. The vector counts
// from 0: before[1] is the record prices[2].
std::vector<PriceRecord> recordsOf(const PriceHistory& prices)
{
    return {prices.records().begin(), prices.records().end()};
}

// The record with its five prices divided by `by` in double precision.
PriceRecord divided(PriceRecord record, double by)
{
    // The division is done in double and rounded to float once, at the assignment. The expected
    // values are compared exactly, so dividing in float could miss by a last digit. Volume, date
    // and symbol are left alone.
    for (float* field : {&record.Close, &record.Open, &record.High, &record.Low, &record.Change})
        *field = static_cast<float>(*field / by);
    return record;
}

class SplitRatioCheck : public ::testing::Test {
protected:
    // How a typed number reads depends on the regional settings: "1,000" is a thousand only where
    // the comma groups digits. Pinning them makes the result independent of the machine, and
    // unpinning keeps them from reaching other tests.
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }
};

} // namespace

TEST_F(SplitRatioCheck, each_side_must_be_a_positive_number)
{
    // Both sides are checked even when the left one fails, and the left message comes first. Zero
    // is refused like a negative number, while grouped digits and an exponent are accepted. An
    // empty list requires that no message is given.
    const struct Case {
        const char* left;
        const char* right;
        std::vector<QString> messages;
    } cases[] = {
        {"", "", {kLeft, kRight}}, {"0", "1", {kLeft}},   {"-2", "1", {kLeft}},
        {"two", "1", {kLeft}},     {"2", "0", {kRight}},  {"2", "one", {kRight}},
        {"2", "1", {}},            {"1,000", "1e2", {}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(checkSplitRatio(QString::fromLatin1(c.left), QString::fromLatin1(c.right)).messages,
                    ElementsAreArray(c.messages))
            << c.left << ":" << c.right;
    EXPECT_EQ(checkSplitRatio(QStringLiteral("2"), QStringLiteral("1")).ratio, 2.0);
    // The ratio is left divided by right. 1 / 10 in double is the same value as the literal 0.1,
    // so the exact comparison holds.
    EXPECT_EQ(checkSplitRatio(QStringLiteral("1"), QStringLiteral("10")).ratio, 0.1);
}

TEST(SplitAdjustment, the_range_runs_from_record_one_plus_the_weekdays_to_each_end)
{
    const OleDate first = toOleDate(kMon6);
    // Friday is four weekdays after Monday, so the range ends at record 1 + 4 = 5. In the same way
    // Wednesday is record 1 + 2 = 3.
    EXPECT_EQ(splitRange(first, first, toOleDate(kFri10)), (RecordRange{1, 5}));
    EXPECT_EQ(splitRange(first, toOleDate(kWed8), toOleDate(kWed8)), (RecordRange{3, 3}));
    EXPECT_EQ(splitRange(first, first, toOleDate(QDate(2003, 1, 12))), (RecordRange{1, 5})); // Sunday: the Friday
}

TEST(SplitAdjustment, two_to_one_over_the_whole_history_halves_the_prices_and_keeps_the_volumes)
{
    PriceHistory prices = history();
    const auto before = recordsOf(prices);
    ASSERT_EQ(adjustForSplit(prices, {1, 5}, 2.0), SplitResult::Adjusted);
    EXPECT_THAT(recordsOf(prices), ElementsAre(divided(before[0], 2), divided(before[1], 2), before[2],
                                               divided(before[3], 2), divided(before[4], 2)));
    EXPECT_EQ(prices[2].Volume, 200);
    EXPECT_EQ(prices[3], placeholderOn(kWed8)); // a placeholder stays zero
}

TEST(SplitAdjustment, a_range_of_one_day_changes_only_that_record)
{
    PriceHistory prices = history();
    const auto before = recordsOf(prices);
    // A ratio below 1 raises the prices: Tuesday's close of 3.0 divided by 0.1 becomes 30.
    ASSERT_EQ(adjustForSplit(prices, {2, 2}, 0.1), SplitResult::Adjusted); // 1 to 10
    EXPECT_THAT(recordsOf(prices), ElementsAre(before[0], divided(before[1], 0.1), before[2], before[3], before[4]));
    EXPECT_EQ(prices[2].Close, 30.0f);
}

TEST(SplitAdjustment, a_range_beyond_the_records_adjusts_only_the_records_held)
{
    PriceHistory prices = history();
    const auto before = recordsOf(prices);
    // The range reaches far past the five records held, so only records 4 and 5 are divided, and
    // this still counts as a full success.
    ASSERT_EQ(adjustForSplit(prices, {4, 40000}, 2.0), SplitResult::Adjusted);
    EXPECT_THAT(recordsOf(prices),
                ElementsAre(before[0], before[1], before[2], divided(before[3], 2), divided(before[4], 2)));
}

TEST(SplitAdjustment, a_ratio_that_takes_a_price_out_of_a_float_changes_nothing)
{
    // 2.0 / 1e-39 is 2e39, above the largest float. Dividing by 1e50 or by infinity goes the other
    // way and would turn a real price into zero, which counts as out of range too.
    for (const double ratio : {1e-39, 1e50, std::numeric_limits<double>::infinity()}) {
        // A new history for each ratio, so that a change made by one ratio cannot affect the check
        // of the next.
        PriceHistory prices = history();
        const auto before = recordsOf(prices);
        EXPECT_EQ(adjustForSplit(prices, {1, 5}, ratio), SplitResult::OutOfRange) << ratio;
        EXPECT_THAT(recordsOf(prices), ElementsAreArray(before)) << ratio;
    }
}
