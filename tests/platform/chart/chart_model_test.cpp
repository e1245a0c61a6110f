// The chart model's values: data extents, data storage, batching and the
// chart label collection.
#include "tests/platform/chart/chart_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace chart_model_test {
using namespace chart_test;

// The Y axes are fitted from these extents, so a stray series in the other
// group, a hidden series or a hole would squash or stretch a pane.
TEST(ChartModelExtents, each_y_axis_spans_only_the_shown_values_of_its_own_group)
{
    ChartModel chart;
    // The hole in the middle must be skipped and not taken as a number, otherwise it would become
    // the upper end instead of 10.
    addSeries(chart.group(1), {5.0, kHoleValue, 10.0});
    // The values -50 and 500 lie on either side of 5 to 10, so counting this series by mistake
    // would move both ends of the Y extents. addSeries returns the series number that
    // setDisplayState needs.
    const int hidden = addSeries(chart.group(1), {-50.0, 500.0});
    chart.group(1).setDisplayState(hidden, DisplayState::Hidden);
    // Here the hole comes first and the larger value precedes the smaller, so a search that starts
    // from the first value or relies on rising data would fail.
    addSeries(chart.group(2), {kHoleValue, 200.0, 100.0});

    EXPECT_EQ(chart.yAxis().dataMin(), 5.0);
    EXPECT_EQ(chart.yAxis().dataMax(), 10.0);
    EXPECT_EQ(chart.y2Axis().dataMin(), 100.0);
    EXPECT_EQ(chart.y2Axis().dataMax(), 200.0);
    // Points count from 1, so three points span 1 to 3. Group 1 has values at its points 1 and 3,
    // which fixes both ends whatever the holes do.
    EXPECT_EQ(chart.xAxis().dataMin(), 1.0);
    EXPECT_EQ(chart.xAxis().dataMax(), 3.0);
}

TEST(ChartModelExtents, an_axis_without_values_reports_the_hole_value)
{
    ChartModel chart;
    // The test covers three ways to have no values: a series made of holes only, a group whose
    // type draws nothing, and at the end a model without any series.
    addSeries(chart.group(1), {kHoleValue, kHoleValue});
    addSeries(chart.group(2), {1.0, 2.0});
    chart.group(2).setChartType(ChartType::Free); // a free group draws nothing and spans nothing

    EXPECT_EQ(chart.yAxis().dataMin(), kNoData);
    EXPECT_EQ(chart.yAxis().dataMax(), kNoData);
    EXPECT_EQ(chart.y2Axis().dataMin(), kNoData);
    EXPECT_EQ(chart.xAxis().dataMax(), kNoData);
    // The temporary model lives until the end of the whole expression, so its axis can still be
    // read here.
    EXPECT_EQ(ChartModel().yAxis().dataMax(), kNoData);
}

TEST(ChartModelExtents, set_data_extents_replace_the_computed_ones)
{
    ChartModel chart;
    addSeries(chart.group(1), {5.0, 10.0});
    // The two points alone would give X extents of 1 and 2, so 3 and 40 can only come from the
    // setters.
    chart.xAxis().setDataMin(3);
    chart.xAxis().setDataMax(40);
    EXPECT_EQ(chart.xAxis().dataMin(), 3.0);
    EXPECT_EQ(chart.xAxis().dataMax(), 40.0);
    // An axis whose range was never set shows its data.
    EXPECT_EQ(chart.xAxis().min(), 3.0);
    EXPECT_EQ(chart.xAxis().max(), 40.0);
}

TEST(ChartModelData, points_never_set_read_as_the_hole_value)
{
    ChartModel chart;
    ChartGroup& group = chart.group(1);
    group.setSeriesCount(2);
    // Only series 1 gets points. The reads below then cover an unset point inside the count, a
    // point beyond it, and a series that has no points at all.
    group.setPointCount(1, 5);
    EXPECT_EQ(group.holeValue(), 1e308);
    EXPECT_EQ(group.y(1, 3), kHoleValue);
    // Reading past the last point answers with the hole value and does not throw, whereas writing
    // to a series that does not exist does throw.
    EXPECT_EQ(group.y(1, 99), kHoleValue);
    EXPECT_EQ(group.y(2, 1), kHoleValue);
}

TEST(ChartModelData, array_layout_shares_one_number_of_points)
{
    ChartModel chart;
    ChartGroup& group = chart.group(1);
    group.setDataLayout(DataLayout::Array);
    group.setSeriesCount(4);
    group.setPointCount(1, 300); // a candle item sets it for its first series only
    // Series 4 was never given a count of its own; in the array layout it answers with the count
    // set through series 1.
    EXPECT_EQ(group.pointCount(4), 300);

    // Back in the general layout each series can differ again: series 2 takes 10, while series 1
    // keeps the 300 it was given under the array layout.
    group.setDataLayout(DataLayout::General);
    group.setPointCount(2, 10);
    EXPECT_EQ(group.pointCount(1), 300);
    EXPECT_EQ(group.pointCount(2), 10);
}

TEST(ChartModelData, writing_beyond_a_series_makes_it_longer)
{
    ChartModel chart;
    ChartGroup& group = chart.group(1);
    group.setSeriesCount(1);
    // The series has no points yet. Writing point 7 stretches it to seven points, and the skipped
    // ones, such as point 6, read as holes.
    group.setY(1, 7, 4.5);
    EXPECT_EQ(group.pointCount(1), 7);
    EXPECT_EQ(group.y(1, 7), 4.5);
    EXPECT_EQ(group.y(1, 6), kHoleValue);
}

TEST(ChartModelData, naming_what_does_not_exist_is_refused)
{
    ChartModel chart;
    // One series and no style exist, so most calls below miss by a single step: groups are 1 and
    // 2, axes 1 to 3, and series 2 is absent. Point 0 is refused because points count from 1,
    // although a point past the end would merely lengthen the series.
    chart.group(1).setSeriesCount(1);
    EXPECT_THROW(chart.group(0), std::out_of_range);
    EXPECT_THROW(chart.group(3), std::out_of_range);
    EXPECT_THROW(chart.group(1).setY(2, 1, 1.0), std::out_of_range);
    EXPECT_THROW(chart.group(1).setY(1, 0, 1.0), std::out_of_range);
    EXPECT_THROW(chart.group(1).style(1), std::out_of_range);
    EXPECT_THROW(chart.axis(4), std::out_of_range);
    EXPECT_THROW(chart.axis(u"Z"), std::out_of_range);
    EXPECT_THROW(chart.labels().Item(1), std::out_of_range);
    EXPECT_THROW(chart.xAxis().setCodeSetting(5, 0), std::out_of_range);
}

TEST(ChartModelData, axes_are_found_by_name_and_by_position)
{
    ChartModel chart;
    // The addresses are compared, so name and position must lead to the very same object. An equal
    // copy would fail, and settings put through one route would be lost to the other.
    EXPECT_EQ(&chart.axis(u"X"), &chart.axis(1));
    EXPECT_EQ(&chart.axis(u"Y"), &chart.axis(2));
    EXPECT_EQ(&chart.axis(u"Y2"), &chart.axis(3));
    EXPECT_EQ(&chart.marker(u"X"), &chart.xMarker());
    EXPECT_EQ(&chart.marker(u"Y"), &chart.yMarker());
}

TEST(ChartModelData, a_series_is_drawn_in_its_line_colour_once_set_else_its_fill_colour)
{
    ChartModel chart;
    // No series is added here: the first style alone decides the colour reported for series 1.
    ChartStyle& style = chart.group(1).addStyle();
    style.setFillColour(rgbValue(0, 0, 240));
    EXPECT_EQ(chart.group(1).seriesColour(1), QColor(0, 0, 240));
    style.setLineColour(rgbValue(255, 0, 0));
    EXPECT_EQ(chart.group(1).seriesColour(1), QColor(255, 0, 0));
    EXPECT_EQ(style.fillColour(), rgbValue(0, 0, 240)); // the two colours stay apart
}

// Counts the repaints the model asks for, so that the tests can tell batched puts from immediate
// ones.
class ChartModelBatching : public ::testing::Test {
protected:
    void SetUp() override { chart.setRepaintHandler([this] { ++repaints; }); }
    ChartModel chart;
    int repaints = 0;
};

TEST_F(ChartModelBatching, a_thousand_puts_inside_a_batch_cause_one_repaint)
{
    chart.group(1).setSeriesCount(1);
    // Setting the series count outside a batch may already have asked for a repaint, so counting
    // restarts just before the batch opens.
    repaints = 0;
    chart.setBatched(true);
    for (int p = 1; p <= 1000; ++p)
        chart.group(1).setY(1, p, p);
    EXPECT_EQ(repaints, 0);
    chart.setBatched(false);
    // Closing the batch owes one repaint however many puts were held back: 1000 writes, each of
    // which also lengthens the series, still give 1.
    EXPECT_EQ(repaints, 1);
}

TEST_F(ChartModelBatching, puts_outside_a_batch_show_at_once_and_an_idle_batch_repaints_nothing)
{
    // One put goes to the model and one to an axis. Each asks for its own repaint, which makes 2.
    chart.setHeaderText(QStringLiteral("one"));
    chart.xAxis().setMax(20);
    EXPECT_EQ(repaints, 2);
    // Nothing changes between these two calls, so closing the batch owes nothing and the count
    // stays at 2.
    chart.setBatched(true);
    chart.setBatched(false);
    EXPECT_EQ(repaints, 2);
}

TEST_F(ChartModelBatching, a_batched_label_shows_its_puts_when_its_batching_goes_off)
{
    ChartLabel& label = chart.labels().Add();
    repaints = 0;
    // Only the label is batched here, not the chart. Its three puts, text, anchor and offset, are
    // held back together and shown by one repaint.
    label.setIsBatched(true);
    label.setText(QStringLiteral("BHP"));
    label.setAnchor(Anchor::Above | Anchor::Left);
    label.setOffset(20);
    EXPECT_EQ(repaints, 0);
    label.setIsBatched(false);
    EXPECT_EQ(repaints, 1);
}

TEST(ChartLabels, removing_a_label_moves_the_later_ones_forward)
{
    ChartModel chart;
    for (const char* name : {"one", "two", "three"})
        chart.labels().Add().setName(QString::fromLatin1(name));
    // Positions count from 1, so this takes out "two" and "three" moves from position 3 to 2. Code
    // that remembers a position must look it up again after a removal.
    chart.labels().Remove(2);
    ASSERT_EQ(chart.labels().Count(), 2);
    EXPECT_EQ(chart.labels().Item(1).Name(), QStringLiteral("one"));
    EXPECT_EQ(chart.labels().Item(2).Name(), QStringLiteral("three"));
    // Position 3 was valid before the removal and is now one past the end.
    EXPECT_THROW(chart.labels().Remove(3), std::out_of_range);
    chart.labels().RemoveAll();
    EXPECT_EQ(chart.labels().Count(), 0);
}

// The read-outs tell their own labels (border width 1) from pinned labels,
// which only ever set the border type: a new label must read width 0.
TEST(ChartLabels, a_label_whose_border_type_alone_is_set_reads_width_zero)
{
    ChartModel chart;
    ChartLabel& pinned = chart.labels().Add();
    pinned.setBorderType(BorderType::None);
    EXPECT_EQ(pinned.Border().Width, 0);
    ChartLabel& readout = chart.labels().Add();
    readout.setBorderType(BorderType::Plain);
    readout.setBorderWidth(1);
    // The border type is read back as a plain number, so the value behind BorderType::Plain has to
    // stay 4.
    EXPECT_EQ(readout.Border().Type, 4);
    EXPECT_EQ(readout.Border().Width, 1);
}
} // namespace chart_model_test
