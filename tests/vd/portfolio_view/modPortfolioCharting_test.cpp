// The performance chart built from a portfolio and its price files, and the
// hover read-out over it.
#include "tests/vd/portfolio/portfolio_market.h"

#include "tests/support/builders/builders.h"

#include "platform/chart/chart_model.h"
#include "platform/grid/grid.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_view/modPortfolioCharting.h"
#include "vd/portfolio_view/performance_hover.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"

#include <gmock/gmock.h>

namespace modPortfolioCharting_test {
using namespace vd;
using namespace platform::chart;

namespace {

// One bar per weekday from `first` for `count` weekdays, closes 1.01, 1.02, ...
std::vector<PriceRecord> weekdayBars(const QString& symbol, QDate first, int count)
{
    std::vector<PriceRecord> bars;
    for (QDate day = first; static_cast<int>(bars.size()) < count; day = day.addDays(1))
        if (day.dayOfWeek() <= 5)
            bars.push_back(builders::priceBar(symbol, day, 1.0f + 0.01f * static_cast<float>(bars.size() + 1)));
    return bars;
}

class PerformanceChart : public PortfolioMarket {
protected:
    void TearDown() override
    {
        if (CD_frmExceptionHandler::instance().isLoaded())
            CD_frmExceptionHandler::instance().Unload();
        PortfolioMarket::TearDown();
    }

    // A portfolio begun on `inception`, made current, holding these symbols.
    void hold(QDate inception, const std::vector<HoldingEntry>& holdings)
    {
        PortfolioEntry p = builders::portfolio("Growth", 0, inception);
        for (const HoldingEntry& h : holdings)
            p.Holdings.push_back(h);
        portfolios().CurrentPortfolio = addPortfolio(p);
    }

    static QStringList exceptionMessages()
    {
        QStringList texts;
        const auto& grid = CD_frmExceptionHandler::instance().lstExceptions();
        for (int row = 1; row <= grid.Rows(); ++row)
            texts << grid.CellText(row, 1);
        return texts;
    }

    ChartModel chart;
    modPortfolioCharting performance{chart};
};

// Inception Monday 7 June 2004, today Monday 14 June: six points.
const QDate kInception(2004, 6, 7);

TEST_F(PerformanceChart, LinesFromInceptionToToday)
{
    writePrices("EARLY", weekdayBars("EARLY", QDate(2004, 6, 1), 10)); // 1 June to 14 June
    writePrices("LATE", weekdayBars("LATE", QDate(2004, 6, 10), 3));   // 10 June to 14 June
    hold(kInception, {builders::holding("EARLY", 100, 1.0), builders::holding("LATE", 100, 1.0)});

    performance.pChart_Update(1, 0);
    EXPECT_EQ(performance.pChartPointCount(), 6);
    ASSERT_EQ(chart.group(1).seriesCount(), 2);
    // EARLY's file starts 4 weekdays before the inception: record 5 is 7 June.
    EXPECT_EQ(chart.group(1).y(1, 1), 1.05);
    EXPECT_EQ(chart.group(1).y(1, 6), 1.1);
    // LATE's line begins at the point of its first record.
    EXPECT_EQ(chart.group(1).y(2, 3), chart.group(1).holeValue());
    EXPECT_EQ(chart.group(1).y(2, 4), 1.01);
    EXPECT_EQ(chart.xAxis().min(), 1);
    EXPECT_EQ(chart.xAxis().max(), 6);
    EXPECT_EQ(chart.headerText(), "");
    EXPECT_EQ(chart.plotAreaTop(), 30);
    const ChartLabel& label = chart.labels().Item(2);
    EXPECT_EQ(label.Name(), "LATE - Price: ");
    EXPECT_EQ(label.Text(), "LATE");
    EXPECT_FALSE(label.IsShowing());
    EXPECT_EQ(chart.xAxis().codeSetting(1), Annotation::ValueLabels);
    EXPECT_DOUBLE_EQ(chart.yAxis().min(), 0.95 * 1.01);
    EXPECT_DOUBLE_EQ(chart.yAxis().max(), 1.05 * 1.1);
}

TEST_F(PerformanceChart, UndrawableHoldingsAreNamedInTheHeader)
{
    // NODATA has no file; SHORT holds only as many records as its start record.
    writePrices("SHORT", weekdayBars("SHORT", QDate(2004, 6, 4), 1)); // one weekday before the inception
    writePrices("FINE", weekdayBars("FINE", kInception, 6));
    hold(kInception, {builders::holding("FINE", 10, 1.0), builders::holding("NODATA", 10, 1.0),
                      builders::holding("SHORT", 10, 1.0)});

    performance.pChart_Update(1, 0);
    EXPECT_EQ(chart.group(1).seriesCount(), 1);
    EXPECT_EQ(chart.headerText(), "Missing Data:  NODATA SHORT");
    EXPECT_EQ(chart.plotAreaTop(), 45);
    EXPECT_THAT(exceptionMessages(),
                testing::ElementsAre(
                    "[DATA ERROR] Portfolio Name: Growth - Cannot add NODATA to performance chart (inadequate data).",
                    "[DATA ERROR] Portfolio Name: Growth - Cannot add SHORT to performance chart (inadequate data)."));

    // The hover read-out keeps the missing line under it.
    showPerformanceReadout(chart, 10000, 10, performance.pChartMissingList());
    EXPECT_EQ(chart.headerText(), "* FINE - Price: $1.060 *\r\nMissing Data:  NODATA SHORT");
    EXPECT_EQ(chart.plotAreaTop(), 45);
}

TEST_F(PerformanceChart, RecordsAfterTodayAndAnInceptionAfterToday)
{
    writePrices("AHEAD", weekdayBars("AHEAD", kInception, 10)); // runs to 18 June
    hold(kInception, {builders::holding("AHEAD", 10, 1.0)});
    performance.pChart_Update(1, 0);
    EXPECT_EQ(chart.group(1).seriesCount(), 1);
    EXPECT_EQ(chart.xAxis().max(), 6); // the line stops at today
    EXPECT_EQ(chart.group(1).y(1, 6), 1.06);

    hold(QDate(2004, 6, 21), {builders::holding("AHEAD", 10, 1.0)});
    performance.pChart_Update(1, 0);
    EXPECT_EQ(chart.group(1).seriesCount(), 0);
    EXPECT_EQ(chart.headerText(), "");
}

TEST_F(PerformanceChart, HoverReadout)
{
    writePrices("EARLY", weekdayBars("EARLY", QDate(2004, 6, 1), 10));
    writePrices("LATE", weekdayBars("LATE", QDate(2004, 6, 10), 3));
    hold(kInception, {builders::holding("EARLY", 100, 1.0), builders::holding("LATE", 100, 1.0)});
    performance.pChart_Update(1, 0);

    // Left of the first point: clamped to point 1, where LATE has no value.
    showPerformanceReadout(chart, -5000, 10, performance.pChartMissingList());
    EXPECT_EQ(chart.xMarker().value(), 1);
    EXPECT_TRUE(chart.xMarker().isShowing());
    EXPECT_EQ(chart.headerText(), "* EARLY - Price: $1.050 *");
    EXPECT_EQ(chart.plotAreaTop(), 30);
    EXPECT_TRUE(chart.labels().Item(1).IsShowing());
    EXPECT_EQ(chart.labels().Item(1).AttachDataIndex().Point, 1);
    EXPECT_FALSE(chart.labels().Item(2).IsShowing());

    // Right of the last: clamped to point 6.
    showPerformanceReadout(chart, 50000, 10, performance.pChartMissingList());
    EXPECT_EQ(chart.xMarker().value(), 6);
    EXPECT_EQ(chart.headerText(), "* EARLY - Price: $1.100 ** LATE - Price: $1.030 *");

    // Without a series: no marker, and an empty read-out line above the missing line.
    ChartModel empty;
    showPerformanceReadout(empty, 10, 10, " AAA");
    EXPECT_FALSE(empty.xMarker().isShowing());
    EXPECT_EQ(empty.headerText(), "\r\nMissing Data:  AAA");
    EXPECT_EQ(empty.plotAreaTop(), 45);
}

} // namespace
} // namespace modPortfolioCharting_test
