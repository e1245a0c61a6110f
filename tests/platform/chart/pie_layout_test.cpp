// The pie: slices from the series' values at point 1, the "Other" slice
// and the order of the slices.
#include "tests/platform/chart/chart_fixture.h"

#include <gtest/gtest.h>

#include <QLineF>

namespace pie_layout_test {
using namespace chart_test;

namespace {

// Six series with one point each. Their values add up to 100, so every value is also its
// percentage of the pie.
class PieLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.setControlSize(QSize(600, 400));
        chart.group(1).setChartType(ChartType::Pie);
        for (double value : {10.0, 50.0, 3.0, 30.0, 1.0, 6.0})
            addSeries(chart.group(1), {value});
    }

    // Lists the series numbers in slice order, with 0 standing for the "Other" slice. It asks for
    // the layout on each call, so it reflects the threshold and order set just before; the chart
    // must be a pie, since the pie pointer is used unchecked.
    std::vector<int> sliceSeries() const
    {
        std::vector<int> series;
        for (const PieSlice& slice : chart.layout().pie()->slices)
            series.push_back(slice.series);
        return series;
    }

    ChartModel chart;
};

} // namespace

TEST_F(PieLayoutTest, slices_below_the_threshold_become_one_other_slice_at_the_end)
{
    chart.setPieOtherThreshold(5.0); // percent of the total of 100
    chart.setPieSortOrder(PieOrder::Descending);
    // Series 3 and 5, with 3 and 1 percent, fall below 5 and merge. The rest follow as 50, 30, 10
    // and 6.
    EXPECT_EQ(sliceSeries(), (std::vector<int>{2, 4, 1, 6, 0}));
    // The lookup goes by series number, not by position, so 0 finds "Other" although it stands
    // last. Its value is 3 + 1 = 4.
    const PieSlice* other = chart.layout().pie()->slice(0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->value, 4.0);
}

TEST_F(PieLayoutTest, without_a_threshold_every_slice_stays_in_the_order_added)
{
    EXPECT_EQ(sliceSeries(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    chart.setPieSortOrder(PieOrder::Ascending);
    // The values in rising order are 1, 3, 6, 10, 30 and 50. Sorting moves the slices but leaves
    // their series numbers alone.
    EXPECT_EQ(sliceSeries(), (std::vector<int>{5, 3, 6, 1, 4, 2}));
}

TEST_F(PieLayoutTest, the_slices_close_the_circle_clockwise_from_twelve_o_clock)
{
    const auto& slices = chart.layout().pie()->slices;
    // An angle of 90 degrees is twelve o'clock, and a negative span runs clockwise from there.
    EXPECT_DOUBLE_EQ(slices.front().startAngle, 90.0);
    double total = 0.0;
    for (const PieSlice& slice : slices) {
        EXPECT_LT(slice.spanAngle, 0.0);
        total += slice.spanAngle;
    }
    EXPECT_NEAR(total, -360.0, 1e-9);
    // Slice 1 counts from 0 and is therefore series 2: 50 of 100 takes half of -360.
    EXPECT_NEAR(slices[1].spanAngle, -180.0, 1e-9); // 50 of 100
}

TEST_F(PieLayoutTest, a_slice_label_stands_outside_the_pie_joined_by_a_line)
{
    ChartLabel& label = chart.labels().Add();
    label.setText(QStringLiteral("BHP - $24,850.00"));
    label.setAttachMethod(AttachMethod::DataPoint);
    label.setAttachChartGroup(1);
    label.setAttachSeries(2);
    label.setAttachPoint(1);
    label.setOffset(15);
    label.setAnchor(Anchor::Auto);
    label.setIsConnected(true);
    const PieLayout& pie = *chart.layout().pie();
    // Label positions count from 1. If the label were not drawn, value() would throw and fail the
    // test.
    const QRectF box = chart.labelBounds(1).value();
    // The slice runs from 36 to 216 degrees clockwise, so its middle points to the lower right and
    // the label stands below the centre. The nearest corner is then the top one on the side facing
    // the centre; if that one is outside the radius, the box is clear of the pie.
    const QPointF corner = box.center().x() > pie.centre.x() ? box.topLeft() : box.topRight();
    EXPECT_GT(QLineF(pie.centre, corner).length(), pie.radius);
    ASSERT_EQ(chart.layout().labels().size(), 1u);
    // Three points make a connector of two straight pieces with one bend.
    EXPECT_EQ(chart.layout().labels().front().connector.size(), 3u);
}

TEST_F(PieLayoutTest, the_other_label_is_not_drawn_while_there_is_no_other_slice)
{
    ChartLabel& label = chart.labels().Add();
    label.setText(QStringLiteral("Other"));
    label.setAttachMethod(AttachMethod::DataPoint);
    // Series 0 attaches the label to the "Other" slice, which does not exist until a threshold is
    // set.
    label.setAttachSeries(0);
    EXPECT_FALSE(chart.labelBounds(1).has_value());
    // The threshold merges the values 3 and 1 into "Other", and the label appears without being
    // attached again.
    chart.setPieOtherThreshold(5.0);
    EXPECT_TRUE(chart.labelBounds(1).has_value());
}
} // namespace pie_layout_test
