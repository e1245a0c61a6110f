// The chart's geometry: margins, axis annotations, chart labels, and the
// guarantee that nothing a caller puts makes drawing or picking fail.
#include "platform/chart/axis_ticks.h"
#include "platform/chart/chart_painter.h"
#include "platform/chart/label_placement.h"
#include "tests/platform/chart/chart_fixture.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <functional>
#include <limits>
#include <string>

namespace chart_layout_test {
using namespace chart_test;

namespace {

// Reduces an axis to the values of its labels, in layout order, so a test can compare them with a
// plain list.
std::vector<double> labelValues(const AxisLayout& axis)
{
    std::vector<double> values;
    for (const AxisTick& tick : axis.ticks.labels)
        values.push_back(tick.value);
    return values;
}

// Paints without a widget, into an image of the control's size, so drawing can be tested from the
// model alone.
QImage painted(const ChartModel& chart)
{
    QImage image(chart.controlSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    paintChart(painter, chart);
    return image;
}

} // namespace

TEST(ChartLayoutAreas, margins_take_effect_as_set)
{
    ChartModel chart;
    chart.setControlSize(QSize(400, 300));
    chart.setPlotAreaLeft(35);
    chart.setPlotAreaTop(45);
    chart.setPlotAreaRight(15);
    chart.setPlotAreaBottom(30);
    // The margins are taken off the control: 400 - 35 - 15 = 350 wide and 300 - 45 - 30 = 225
    // high.
    EXPECT_EQ(chart.layout().plotArea(), QRectF(35, 45, 350, 225));
    EXPECT_EQ(chart.plotAreaLeft(), 35);
    EXPECT_EQ(chart.plotAreaBottom(), 30);
}

TEST(ChartLayoutAreas, a_set_chart_area_size_holds_while_the_control_grows)
{
    ChartModel chart;
    chart.setControlSize(QSize(400, 300));
    chart.setChartAreaWidth(200);
    chart.setChartAreaHeight(100);
    // The control doubles after the chart area was set; a size set by the caller must not be
    // worked out again from the control.
    chart.setControlSize(QSize(800, 600));
    EXPECT_EQ(chart.layout().chartArea(), QRect(0, 0, 200, 100));
    EXPECT_EQ(chart.chartAreaWidth(), 200);
}

TEST(ChartLayoutAreas, unset_margins_make_room_for_a_second_header_line)
{
    ChartModel chart;
    chart.setHeaderText(QStringLiteral("* BHP - Price: $41.250 *"));
    // No margin is set here, so the top is worked out from the header. The one-line value is kept
    // because the exact height depends on the font, and only the growth is compared.
    const int oneLine = chart.plotAreaTop();
    chart.setHeaderText(QStringLiteral("* BHP - Price: $41.250 *\r\nMissing Data:  XYZ"));
    EXPECT_EQ(chart.layout().headerLines().size(), 2);
    EXPECT_GT(chart.plotAreaTop(), oneLine);
}

// One axis range with the label spacing asked for, where 0 leaves it unset, and the values that
// must be labelled. The name becomes part of the test's name.
struct TickCase {
    const char* name;
    double min;
    double max;
    double labelSpacing;
    std::vector<double> expected;
};

class ChartLayoutTicks : public ::testing::TestWithParam<TickCase> {};

// The caller's label spacing is kept unless it would crowd the labels; then
// and when it is unset the chart picks a round step of its own.
TEST_P(ChartLayoutTicks, y_annotations_follow_the_label_spacing)
{
    const TickCase& c = GetParam();
    ChartModel chart;
    // The frame fixes the plot's height at 300 pixels, on which crowding depends; the case's own
    // range then replaces the 0 to 100 it set.
    frameChart(chart);
    chart.yAxis().setMin(c.min);
    chart.yAxis().setMax(c.max);
    chart.yAxis().setLabelSpacing(c.labelSpacing);
    const std::vector<double> values = labelValues(chart.layout().y());
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(values.size(), c.expected.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], c.expected[i], 1e-9) << "label " << i;
}

// Labels fall on multiples of the step inside the range, not on its ends: 7.6 to 12.6 by 1 gives 8
// to 12. A spacing of 0.01 over 100 would mean some 10,000 labels on 300 pixels, so it gives way
// to the step of 10 that an unset spacing gets too. Limits in the wrong order give the same labels
// as the right order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartLayoutTicks,
    ::testing::Values(TickCase{"given_spacing", 7.6, 12.6, 1.0, {8, 9, 10, 11, 12}},
                      TickCase{"crowded_spacing_replaced", 0, 100, 0.01, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                      TickCase{"unset_spacing", 0, 100, 0.0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
                      TickCase{"min_above_max", 12.6, 7.6, 1.0, {8, 9, 10, 11, 12}},
                      TickCase{"negative_range", -3, 3, 1.5, {-3, -1.5, 0, 1.5, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChartLayoutTicks, x_value_labels_that_would_overlap_give_way_to_longer_ones)
{
    ChartModel chart;
    frameChart(chart, 2600);
    // For x = 1 + 21k the division x / 21 gives k, so every twelfth label is a year. On 500 pixels
    // for 2599 units the initials stand about 4 pixels apart, too close to draw them all, while
    // the years are about 48 pixels apart.
    for (int x = 1; x <= 2600; x += 21) // a month initial every 21 points, each January a year
        chart.xAxis().addValueLabel(x, (x / 21) % 12 == 0 ? QStringLiteral("2024") : QStringLiteral("M"));
    const auto& labels = chart.layout().x().ticks.labels;
    ASSERT_FALSE(labels.empty());
    int years = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        years += labels[i].text == QLatin1String("2024") ? 1 : 0;
        if (i > 0) {
            // Dropping labels must not disturb their order: each one left stands strictly to the
            // right of the one before.
            EXPECT_GT(labels[i].pixel, labels[i - 1].pixel);
        }
    }
    // k runs from 0 to 10, since 1 + 252 * 10 = 2521 is still within 2600 and the next would be
    // 2773.
    EXPECT_EQ(years, 11); // every January label (x = 1 + 252k) stays
}

// One label tied to point 5 of a rising series, above and to the left of it at a distance of 20.
// With Y from 0 to 100 on 300 pixels a unit is 3 pixels high, and ten points on 500 pixels are 500
// / 9, about 55.6, pixels apart. Point 5 with its value of 50 is therefore drawn near (272, 200).
class ChartLabelPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        frameChart(chart);
        addSeries(chart.group(1), {10, 20, 30, 40, 50, 60, 70, 80, 90, 95});
        ChartLabel& label = chart.labels().Add();
        label.setText(QStringLiteral("BHP - Close $41.250"));
        label.setAttachMethod(AttachMethod::DataPoint);
        label.setAttachChartGroup(1);
        label.setAttachSeries(1);
        label.setAttachPoint(5);
        label.setAnchor(Anchor::Above | Anchor::Left);
        label.setOffset(20);
        label.setIsConnected(true);
    }
    ChartModel chart;
};

TEST_F(ChartLabelPlacement, a_label_attached_to_a_point_moves_with_the_point)
{
    const QRectF before = chart.labelBounds(1).value();
    chart.group(1).setY(1, 5, 30.0); // 20 units lower: 60 pixels down
    const QRectF after = chart.labelBounds(1).value();
    EXPECT_NEAR(after.top() - before.top(), 60.0, 0.01);
    // Only Y was changed, so the label must not move sideways.
    EXPECT_EQ(after.left(), before.left());

    // Point 6 also has another value, so the label moves vertically as well; only the step of one
    // point to the right is compared.
    chart.labels().Item(1).setAttachPoint(6);
    EXPECT_NEAR(chart.labelBounds(1)->left() - after.left(), 500.0 / 9.0, 0.01);
}

TEST_F(ChartLabelPlacement, a_label_stands_by_its_anchor_and_offset)
{
    const QPoint point = pixelOf(chart, 1, 5, 50.0);
    const QRectF box = chart.labelBounds(1).value();
    EXPECT_LT(box.right(), point.x());
    EXPECT_LT(box.bottom(), point.y());
    // The offset runs along the diagonal, so each direction gets 20 * 0.7071, about 14.1 pixels.
    // One pixel of tolerance covers the rounding in pixelOf.
    EXPECT_NEAR(point.x() - box.right(), 20.0 * M_SQRT1_2, 1.0);
    ASSERT_EQ(chart.layout().labels().size(), 1u);
    // Two points make a straight connector between the label and its data point.
    EXPECT_EQ(chart.layout().labels().front().connector.size(), 2u);
}

// Tries three separate reasons for leaving a label out. After each of the first two the chart is
// put back, so that the next check cannot pass because of the previous reason.
TEST_F(ChartLabelPlacement, labels_of_holes_hidden_labels_and_points_out_of_view_are_not_drawn)
{
    chart.group(1).setY(1, 5, kHoleValue);
    EXPECT_FALSE(chart.labelBounds(1).has_value());
    chart.group(1).setY(1, 5, 50.0);
    chart.labels().Item(1).setIsShowing(false);
    EXPECT_FALSE(chart.labelBounds(1).has_value());
    chart.labels().Item(1).setIsShowing(true);
    // With the axis starting at 6, point 5 falls to the left of the view although its value is
    // still there.
    chart.xAxis().setMin(6);
    EXPECT_FALSE(chart.labelBounds(1).has_value());
}

TEST_F(ChartLabelPlacement, a_label_near_the_plot_edge_turns_to_the_inside)
{
    // Point 1 lies on the plot's left edge, so a label to the left of it would stand outside; it
    // has to give up the anchor it was given.
    chart.labels().Item(1).setAttachPoint(1);
    const QRectF box = chart.labelBounds(1).value();
    EXPECT_GE(box.left(), chart.layout().plotArea().left());
}

TEST(ChartLabelCoordinates, a_label_at_coordinates_stands_by_its_anchor_from_that_pixel)
{
    ChartModel chart;
    chart.setControlSize(QSize(400, 200));
    ChartLabel& title = chart.labels().Add();
    title.setText(QStringLiteral("BHP - Relative Strength Index (14)"));
    title.setAttachMethod(AttachMethod::Coordinates);
    title.setAnchor(Anchor::Below | Anchor::Right);
    title.setAttachCoord(38, 3);
    // With the anchor below and to the right and no offset set, the box's top left corner is
    // exactly the attached pixel.
    EXPECT_EQ(chart.labelBounds(1)->topLeft(), QPointF(38, 3));
}

// A label wider than its chart (an oscillator title with its read-out in a
// narrow pane) is drawn on as many lines as it needs, each inside the chart,
// broken at spaces, or anywhere in a word too long on its own; none of its
// text is lost. A label that fits keeps its one line.
TEST(ChartLabelCoordinates, a_label_wider_than_the_chart_breaks_into_lines_inside_it)
{
    // The cases are a long text broken at spaces, a single word of 52 letters that offers no space
    // to break at, and a short title that must stay whole. The first has a double space, which a
    // line break may swallow.
    const struct {
        const char* text;
        int width;
        bool broken;
    } cases[] = {
        {"AB-C - MACD (Short MA, 12 days. Long MA, 26 days. Signal Period, 9 days.Alpha Factor, 0.10) >  "
         "MA Diff, 0.01234, Signal Line, 0.01000, {Diff}, -0.00234",
         300, true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ", 100, true},
        {"BHP - MACD", 300, false},
    };
    for (const auto& each : cases) {
        const QString text = QString::fromLatin1(each.text);
        ChartModel chart;
        chart.setControlSize(QSize(each.width, 200));
        ChartLabel& title = chart.labels().Add();
        title.setText(text);
        title.setAttachMethod(AttachMethod::Coordinates);
        title.setAnchor(Anchor::Below | Anchor::Right);
        title.setAttachCoord(38, 3);
        // Has to stop here when there is no label, because front() on an empty list is undefined.
        ASSERT_EQ(chart.layout().labels().size(), 1u) << each.text;
        const PlacedLabel& placed = chart.layout().labels().front();
        EXPECT_EQ(placed.lines.size() > 1, each.broken) << each.text;
        EXPECT_TRUE(QRectF(0, 0, each.width, 200).contains(placed.box)) << each.text;
        const QFontMetricsF metrics(title.Font());
        // The text starts inside the box, so its offset is added before the line's width is
        // measured in the label's own font. Checking the box alone would miss text running out of
        // it.
        const double textLeft = placed.box.left() + labelTextOffset(title).x();
        for (const QString& line : placed.lines)
            EXPECT_LE(textLeft + metrics.horizontalAdvance(line), each.width) << line.toStdString();
        // Lines broken at spaces are joined with a space again, pieces of one long word with
        // nothing. Runs of blanks are reduced to one on both sides, so only lost or changed text
        // makes a difference.
        const QString separator = text.contains(QLatin1Char(' ')) ? QStringLiteral(" ") : QString();
        EXPECT_EQ(placed.lines.join(separator).simplified(), text.simplified());
    }
}

// Whatever state callers leave a chart in, drawing and picking it must
// neither crash nor hang nor produce pixels from nowhere.
struct HostileCase {
    const char* name;
    // Puts a fresh chart into the state to be survived. It runs after the control's size is set,
    // so a case may replace that size too.
    std::function<void(ChartModel&)> apply;
};

class ChartRobustness : public ::testing::TestWithParam<HostileCase> {};

// Draws each chart, then picks and converts a pixel in both groups, including groups the case left
// empty. No exact picture is expected, only results that stay finite and bounded.
TEST_P(ChartRobustness, drawing_and_picking_survive)
{
    ChartModel chart;
    chart.setControlSize(QSize(500, 300));
    GetParam().apply(chart);
    ASSERT_NO_THROW(painted(chart));
    for (int g = 1; g <= 2; ++g) {
        // The pixel is the middle of the 500 x 300 control. For the case that shrinks the control
        // to 3 x 2 it lies far outside, and must still give an answer.
        const PointPick pick = chart.pickNearestPoint(g, 250, 150);
        EXPECT_GE(pick.distance, 0);
        EXPECT_TRUE(std::isfinite(chart.pixelToData(g, 250, 150).x));
    }
    // A spacing near zero could otherwise ask for an endless list of labels; the limit holds for
    // both axes in every case.
    EXPECT_LE(chart.layout().y().ticks.labels.size(), 1000u);
    EXPECT_LE(chart.layout().x().ticks.labels.size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartRobustness,
    ::testing::Values(
        HostileCase{"empty_chart", [](ChartModel&) {}},
        HostileCase{"min_above_max",
                    [](ChartModel& c) {
                        // Both axes get their limits in the wrong order, with data present to be
                        // scaled by them.
                        addSeries(c.group(1), {1, 2, 3});
                        c.xAxis().setMin(10);
                        c.xAxis().setMax(2);
                        c.yAxis().setMin(5);
                        c.yAxis().setMax(-5);
                    }},
        HostileCase{"min_equal_to_max",
                    [](ChartModel& c) {
                        addSeries(c.group(1), {3, 3, 3});
                        // A range of zero width, for which a scale that divides by the span would
                        // have nothing to divide by.
                        c.xAxis().setMin(2);
                        c.xAxis().setMax(2);
                        c.yAxis().setMin(3);
                        c.yAxis().setMax(3);
                    }},
        HostileCase{"all_holes",
                    [](ChartModel& c) {
                        // Room is made for points but no value is ever set. In the candle group
                        // only the first of the four series gets points at all, so the series
                        // differ in length.
                        c.group(1).setChartType(ChartType::Candle);
                        c.group(1).setSeriesCount(4);
                        c.group(1).setPointCount(1, 50);
                        c.group(2).setChartType(ChartType::Bar);
                        c.group(2).setSeriesCount(1);
                        c.group(2).setPointCount(1, 50);
                    }},
        HostileCase{"not_a_number_and_infinities",
                    [](ChartModel& c) {
                        // Comparisons with a value that is not a number are false, so such input
                        // slips through ordinary minimum and maximum checks. The infinite value
                        // and -1e300 stretch the data's range beyond what subtraction can
                        // represent.
                        addSeries(c.group(1), {std::numeric_limits<double>::quiet_NaN(), 1.0,
                                               std::numeric_limits<double>::infinity(), -1e300});
                        c.yAxis().setMin(std::numeric_limits<double>::quiet_NaN());
                        c.xMarker().setShowing(true);
                        c.xMarker().setValue(std::numeric_limits<double>::infinity());
                    }},
        HostileCase{"spacings_of_almost_nothing",
                    [](ChartModel& c) {
                        // A spacing of 1e-9 over values up to 1e6 would mean about 1e15 labels,
                        // and the ticks a thousand times more. The X spacing is negative, so
                        // stepping by it would never reach the end of the axis.
                        addSeries(c.group(1), {1, 1e6});
                        c.yAxis().setLabelSpacing(1e-9);
                        c.yAxis().setTickSpacing(1e-12);
                        c.xAxis().setLabelSpacing(-4);
                    }},
        HostileCase{"thousands_of_points_in_ten_series",
                    [](ChartModel& c) {
                        c.group(1).setChartType(ChartType::Line);
                        // Only the number of series is set; the points arrive one at a time
                        // through setY, 50,000 in all, without a point count being given first.
                        c.group(1).setSeriesCount(10);
                        for (int s = 1; s <= 10; ++s)
                            for (int p = 1; p <= 5000; ++p)
                                c.group(1).setY(s, p, std::sin(p * 0.01 * s) * 100.0);
                    }},
        HostileCase{"labels_on_what_does_not_exist",
                    [](ChartModel& c) {
                        // Groups 0 and 7 lie outside the two the chart is tested with. For 1 and 2
                        // the group is there, but series 9 is not and the point number is
                        // negative.
                        for (int group : {0, 1, 2, 7}) {
                            ChartLabel& label = c.labels().Add();
                            label.setText(QStringLiteral("lost"));
                            label.setAttachMethod(AttachMethod::DataPoint);
                            label.setAttachChartGroup(group);
                            label.setAttachSeries(9);
                            label.setAttachPoint(-3);
                        }
                    }},
        HostileCase{"tiny_control_with_big_margins",
                    [](ChartModel& c) {
                        // Margins of 400 on a control of 3 x 2 pixels leave less than nothing for
                        // the plot, while a header and data still have to be placed.
                        c.setControlSize(QSize(3, 2));
                        c.setPlotAreaLeft(400);
                        c.setPlotAreaTop(400);
                        c.setHeaderText(QStringLiteral("header"));
                        addSeries(c.group(1), {1, 2});
                    }},
        HostileCase{"pie_without_positive_values",
                    [](ChartModel& c) {
                        c.group(1).setChartType(ChartType::Pie);
                        // Each call appends a series with one value, 0 and then -5, so the pie has
                        // no positive total to share out.
                        addSeries(c.group(1), {0});
                        addSeries(c.group(1), {-5});
                        c.setPieOtherThreshold(5.0);
                        ChartLabel& label = c.labels().Add();
                        label.setText(QStringLiteral("Other"));
                        // Group, series and point stay at their defaults, so the label must cope
                        // with a pie that has no slice to attach it to.
                        label.setAttachMethod(AttachMethod::DataPoint);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace chart_layout_test
