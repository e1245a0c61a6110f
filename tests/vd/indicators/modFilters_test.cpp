// The screening price window: enough history, the newest records, and the
// filling of placeholder runs inside and across the window's start.
#include "tests/vd/indicators/indicator_window.h"

#include "vd/market_data/modStockData.h"
#include "vd/market_data/modFilters.h"

#include <QFile>

namespace modFilters_test {
using namespace vd;

using ScreeningWindow = IndicatorWindow;

TEST_F(ScreeningWindow, enough_data_needs_one_record_more_than_the_duration)
{
    writeCloses(QStringLiteral("XYZ"), std::vector<double>(22, 10.0));
    EXPECT_TRUE(modFilters::FILTER_DetermineEnoughData(QStringLiteral("XYZ"), 21));
    EXPECT_FALSE(modFilters::FILTER_DetermineEnoughData(QStringLiteral("XYZ"), 22));
    EXPECT_FALSE(modFilters::FILTER_DetermineEnoughData(QStringLiteral("NONE"), 1));
    EXPECT_FALSE(QFile::exists(priceFile(QStringLiteral("NONE"))));
}

TEST_F(ScreeningWindow, placeholder_runs_are_filled_by_even_steps_each_run_by_its_own)
{
    const struct {
        std::vector<double> file;
        int window;
        std::vector<float> closes; // the window after filling
    } cases[] = {
        {{9, 10.000, kGap, 10.100}, 3, {10, 10.05f, 10.1f}},
        {{10, kGap, kGap, 10.3, kGap, 11}, 6, {10, 10.1f, 10.2f, 10.3f, 10.65f, 11}},
        // A run of four begun two records before the window, from 10 to 10.5.
        {{10, kGap, kGap, kGap, kGap, 10.5, 11}, 4, {10.3f, 10.4f, 10.5f, 11}},
        // Without placeholders the newest records come as stored.
        {{1, 2, 3, 4, 5}, 2, {4, 5}},
    };
    for (const auto& c : cases) {
        writeCloses(QStringLiteral("XYZ"), c.file);
        modFilters::FILTER_ReadStockdata(QStringLiteral("XYZ"), c.window);
        const PriceHistory& window = modStockData::LoadedPrices();
        ASSERT_EQ(window.count(), c.window);
        for (int i = 1; i <= c.window; ++i) {
            const PriceRecord& day = window[i];
            EXPECT_EQ(day.Close, c.closes[static_cast<std::size_t>(i - 1)]) << "element " << i;
            EXPECT_EQ(day.Open, day.Close);
            EXPECT_EQ(day.High, day.Close);
            EXPECT_EQ(day.Low, day.Close);
        }
        EXPECT_EQ(window[c.window], modStockData::READ_LastRecord(QStringLiteral("XYZ")));
        EXPECT_EQ(window[0], PriceRecord{});
    }
}

TEST(ScreeningWindowFill, a_run_with_no_real_record_after_it_stays_as_read)
{
    PriceHistory window;
    window.resize(3);
    window[1].Close = 10;
    window[2] = placeholderRecord(1);
    window[3] = placeholderRecord(2);
    modFilters::fillWindowRuns(window, 0, 0);
    EXPECT_EQ(window[2], placeholderRecord(1));
    EXPECT_EQ(window[3], placeholderRecord(2));
}
} // namespace modFilters_test
