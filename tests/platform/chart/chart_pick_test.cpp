// Picks against the chart's own mapping: clicks are made at the pixels where
// the layout draws the points.
#include "tests/platform/chart/chart_fixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace chart_pick_test {
using namespace chart_test;

namespace {

// Series 1 rises from 10 to 95 while series 2 falls from 90 to 5. Both stand at 50 on point 5, so
// a click there would have no clear winner; a test that expects one series must click at another
// point.
class ChartPick : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameChart(chart);
        addSeries(chart.group(1), {10, 20, 30, 40, 50, 60, 70, 80, 90, 95});
        addSeries(chart.group(1), {90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
    }
    ChartModel chart;
};

} // namespace

TEST_F(ChartPick, a_click_on_a_point_of_a_line_gives_that_series_and_point)
{
    // At point 3 series 1 stands at 30 and series 2 at 70, so the value 70 belongs to series 2
    // alone.
    const QPoint at = pixelOf(chart, 1, 3, 70.0); // series 2, point 3
    const PointPick pick = chart.pickNearestPoint(1, at.x(), at.y());
    EXPECT_EQ(pick.series, 2);
    EXPECT_EQ(pick.point, 3);
    // An exact 0 is possible because the click comes from the same mapping that places the points.
    EXPECT_EQ(pick.distance, 0);
    EXPECT_EQ(pick.region, Region::PlotArea);
}

TEST_F(ChartPick, a_click_far_from_every_point_is_more_than_25_pixels_away)
{
    // This spot lies halfway between points 1 and 2 and above both lines, whose highest value
    // there is 90.
    const QPoint at = pixelOf(chart, 1, 1.5, 99.0);
    EXPECT_GT(chart.pickNearestPoint(1, at.x(), at.y()).distance, 25);
}

TEST_F(ChartPick, hidden_series_and_holes_are_not_picked)
{
    // The click would hit series 2 at point 3 exactly. With that series hidden and the same point
    // of series 1 turned into a hole, the pick has to settle for another point of series 1.
    chart.group(1).setDisplayState(2, DisplayState::Hidden);
    chart.group(1).setY(1, 3, kHoleValue);
    const QPoint at = pixelOf(chart, 1, 3, 70.0);
    const PointPick pick = chart.pickNearestPoint(1, at.x(), at.y());
    EXPECT_EQ(pick.series, 1);
    EXPECT_NE(pick.point, 3);
}

TEST_F(ChartPick, outside_the_plot_area_the_region_says_so)
{
    // Picking and pixel conversion both report a region. The first pixel is on the chart but
    // beside the plot, the second is off the chart.
    EXPECT_EQ(chart.pickNearestPoint(1, 10, 10).region, Region::ChartArea);
    EXPECT_EQ(chart.pixelToData(1, 700, 10).region, Region::Outside);
}

TEST_F(ChartPick, an_empty_group_picks_nothing)
{
    // Group 2 has no series. Series and points count from 1, so 0 means none, and the distance
    // INT_MAX fails any check for a near hit without a special case.
    const PointPick pick = chart.pickNearestPoint(2, 300, 200);
    EXPECT_EQ(pick.series, 0);
    EXPECT_EQ(pick.point, 0);
    EXPECT_EQ(pick.distance, INT_MAX);
}

TEST_F(ChartPick, pixel_to_data_inverts_the_drawing)
{
    const QPoint at = pixelOf(chart, 1, 7, 25.0);
    const DataPosition position = chart.pixelToData(1, at.x(), at.y());
    // The pixel is a whole number, so the way back cannot be exact. The tolerances allow for that
    // rounding.
    EXPECT_NEAR(position.x, 7.0, 0.05);
    EXPECT_NEAR(position.y, 25.0, 0.5);
    EXPECT_EQ(position.region, Region::PlotArea);
}

// Chart group 2 is read against Y2, whatever scale Y has.
TEST_F(ChartPick, pixel_to_data_of_group_two_reads_the_y2_axis)
{
    // The range 1000 to 2000 is far from the group 1 data of 5 to 95, so a result near 1500 cannot
    // come from the Y axis. Group 2 has no series here; the conversion needs only the axes.
    chart.y2Axis().setMin(1000);
    chart.y2Axis().setMax(2000);
    const QPoint at = pixelOf(chart, 2, 4, 1500.0);
    EXPECT_NEAR(chart.pixelToData(2, at.x(), at.y()).y, 1500.0, 5.0);
}

TEST(ChartPickItems, a_click_on_a_candle_gives_the_first_series_of_its_item)
{
    ChartModel chart;
    frameChart(chart, 5);
    ChartGroup& candles = chart.group(1);
    candles.setChartType(ChartType::Candle);
    // Two items: series 1-4 and 5-8 (high, low, open, close).
    for (double level : {20.0, 10.0, 15.0, 18.0, 80.0, 60.0, 65.0, 75.0})
        addSeries(candles, {level, level, level, level, level});

    // The second item has low 60, high 80, open 65 and close 75, so 70 falls inside its body,
    // while the first item reaches no higher than 20.
    const QPoint body = pixelOf(chart, 1, 2, 70.0); // inside the second item's candle at point 2
    const PointPick pick = chart.pickNearestPoint(1, body.x(), body.y());
    // Four series make one candle, so the second item starts at series 5. The pick names the item
    // by that first series, not by whichever of the four values is nearest.
    EXPECT_EQ(pick.series, 5);
    EXPECT_EQ(pick.point, 2);
    EXPECT_EQ(pick.distance, 0);
    EXPECT_EQ(pick.region, Region::PlotArea);
}

TEST(ChartPickItems, a_click_inside_a_bar_is_a_hit)
{
    ChartModel chart;
    frameChart(chart, 5);
    chart.group(2).setChartType(ChartType::Bar);
    addSeries(chart.group(2), {10, 90, 10, 10, 10});
    // The bar at point 2 reaches 90 and its neighbours only 10. The value 40 is well away from the
    // bar's end, yet inside the bar the distance still counts as 0.
    const QPoint inside = pixelOf(chart, 2, 2, 40.0);
    const PointPick pick = chart.pickNearestPoint(2, inside.x(), inside.y());
    EXPECT_EQ(pick.series, 1);
    EXPECT_EQ(pick.point, 2);
    EXPECT_EQ(pick.distance, 0);
}
} // namespace chart_pick_test
