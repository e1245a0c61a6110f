// A portfolio display through the engine fills the window's two charts.
#include "tests/vd/portfolio_display/bare_surface.h"
#include "tests/vd/portfolio/portfolio_market.h"

#include "tests/support/builders/builders.h"

#include "platform/chart/chart_model.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_view/chart_entries.h"
#include "vd/portfolio_view/modPieChart.h"
#include "vd/portfolio_view/modPortfolioCharting.h"

#include <gmock/gmock.h>

namespace chart_entries_test {
using namespace vd;
using namespace platform::chart;

namespace {

using ChartEntries = PortfolioMarket;

// Runs a portfolio display from stored prices through to finished charts. Two price files and a
// two-holding portfolio are written first, then the performance and pie charts are connected to
// the surface and its combo boxes are given their choices. PORTFOLIO_Display comes last because it
// has to find all of this in place. The results are read back from the two chart models and from
// the pie's own slices.
TEST_F(ChartEntries, DisplayDrawsThePerformanceLinesAndThePieSlices)
{
    for (const char* symbol : {"AAA", "BBB"})
        writePrices(symbol, {builders::priceBar(symbol, kToday.addDays(-3), 2.0f), // the Friday before
                             builders::priceBar(symbol, kToday, 2.5f)});
    PortfolioEntry p = builders::portfolio("Growth", 0, kToday.addDays(-3));
    p.Holdings.push_back(builders::holding("AAA", 100, 1.0));
    p.Holdings.push_back(builders::holding("BBB", 300, 1.0));
    addPortfolio(p);

    BareSurface bare;
    ChartModel performanceChart;
    ChartModel pieChart;
    modPortfolioCharting performance(performanceChart);
    modPieChart pie(pieChart);
    pie.SetUp_PieChart();
    connectChartEntries(bare.surface, performance, pie);
    bare.cmbPortfolioChartView.setCurrentIndex(1);
    bare.cmbPortfolioChartMode.setCurrentIndex(0);
    bare.cmbPieChartView.setCurrentIndex(1); // by number of units
    bare.cmbTransHistoryMode.setCurrentIndex(1);

    modPortfolio::PORTFOLIO_Display("Growth");

    EXPECT_EQ(performanceChart.group(1).seriesCount(), 2);
    // The Friday and kToday, the Monday after it, are neighbouring weekdays, so today is point 2.
    // BBB is the second line and closes there at 2.5.
    EXPECT_EQ(performanceChart.group(1).y(2, 2), 2.5);
    ASSERT_EQ(pie.PieSliceCount(), 2);
    EXPECT_EQ(pie.PieSlices()[2].name, "BBB");
    EXPECT_EQ(pie.PieSlices()[2].value, 300);
    // The slice holds BBB's 300 units, not their worth of 300 x 2.5.
    EXPECT_EQ(pieChart.group(1).y(2, 1), 300);
    // Label 1 belongs to the Other slice, which shifts the holdings by one: BBB is slice 2 but
    // label 3.
    EXPECT_EQ(pieChart.labels().Item(1).Name(), "Other");
    EXPECT_THAT(pieChart.labels().Item(3).Text().toStdString(), testing::StartsWith("BBB"));
}

} // namespace
} // namespace chart_entries_test
