// The X axes' date labels and the fitting of the Y axes.
#include "tests/vd/chart_items/chart_panes.h"

#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/date_labels.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/charting_context.h"

namespace axes_test {
using namespace vd;
namespace ChartType = platform::chart::ChartType;

namespace {
// X point 1 is Monday 2 November 2009; one weekday per point.
std::vector<OleDate> weekdayDates(int count)
{
    std::vector<OleDate> dates{0.0};
    for (QDate day(2009, 11, 2); static_cast<int>(dates.size()) <= count; day = day.addDays(1)) {
        if (day.dayOfWeek() <= 5)
            dates.push_back(toOleDate(day));
    }
    return dates;
}

int pointOf(const std::vector<OleDate>& dates, QDate day)
{
    for (std::size_t x = 1; x < dates.size(); ++x) {
        if (dateFromOle(dates[x]) == day)
            return static_cast<int>(x);
    }
    return -1;
}

std::vector<int> positions(const std::vector<DateLabel>& labels)
{
    std::vector<int> xs;
    for (const DateLabel& label : labels)
        xs.push_back(label.x);
    return xs;
}

QStringList texts(const std::vector<DateLabel>& labels)
{
    QStringList result;
    for (const DateLabel& label : labels)
        result << label.text;
    return result;
}

std::vector<int> every(int first, int last, int step)
{
    std::vector<int> xs;
    for (int x = first; x <= last; x += step)
        xs.push_back(x);
    return xs;
}
} // namespace

TEST(DateLabels, day_labels_thin_out_with_the_span)
{
    const auto dates = weekdayDates(300);
    const QLocale en(QStringLiteral("en_AU"));
    const struct {
        int first, last;
        std::vector<int> xs;
    } cases[] = {
        {100, 107, every(100, 107, 1)}, {100, 114, every(100, 114, 2)}, {100, 121, every(100, 121, 3)},
        {100, 116, every(100, 115, 3)},
        // 22 has no band of its own: labelled like 15 to 21, not left bare.
        {100, 122, every(100, 121, 3)},
        {100, 99, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(positions(dateLabels(c.first, c.last, dates, en)), c.xs) << c.first << ".." << c.last;
    // Day labels read day/month without leading zeros: X point 1 is 2 November.
    EXPECT_EQ(dateLabels(1, 1, dates, en).at(0).text, QStringLiteral("2/11"));
    // A point never drawn holds the date 0: 30 December 1899.
    std::vector<OleDate> unset(10, 0.0);
    EXPECT_EQ(dateLabels(3, 3, unset, en).at(0).text, QStringLiteral("30/12"));
    EXPECT_TRUE(dateLabels(1, 9, std::vector<OleDate>(40, 0.0), en).size() == 5);
    EXPECT_TRUE(dateLabels(1, 30, std::vector<OleDate>(40, 0.0), en).empty());
}

TEST(DateLabels, month_labels_name_the_month_by_the_span_and_the_year_in_january)
{
    const auto dates = weekdayDates(300);
    const QLocale en(QStringLiteral("en_AU"));
    const int dec14 = pointOf(dates, QDate(2009, 12, 14));
    const int feb4 = pointOf(dates, QDate(2010, 2, 4));
    const int feb12 = pointOf(dates, QDate(2010, 2, 12));
    const struct {
        int first, span;
        QStringList texts;
    } cases[] = {
        {dec14, 60, {"2010", "February", "March"}},
        {dec14, 120, {"2010", "Feb", "Mar", "Apr", "May"}},
        {dec14, 200, {"2010", "F", "M", "A", "M", "J", "J", "A", "S"}},
        {feb4, 30, {"February", "March"}}, // a range starting on the 4th labels its month at once
        {feb12, 30, {"March"}},            // one starting on the 12th does not
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(dateLabels(c.first, c.first + c.span, dates, en)), c.texts) << c.first << "+" << c.span;
    EXPECT_EQ(dateLabels(dec14, dec14 + 60, dates, en).at(0).x, pointOf(dates, QDate(2010, 1, 1)));
}

TEST(DateLabels, a_point_outside_the_dates_is_an_error)
{
    const auto dates = weekdayDates(20);
    EXPECT_ANY_THROW(dateLabels(15, 25, dates, QLocale(QStringLiteral("en_AU"))));
}

using YAxes = ChartPanes;

namespace {
// Fills chart group `group` of `chart` with one shown series of `values`
// under the chart type.
void fill(platform::chart::ChartModel& chart, int group, int type, std::vector<double> values)
{
    auto& target = chart.group(group);
    target.setChartType(type);
    const int series = type == ChartType::Candle || type == ChartType::HiLoOpenClose ? 4 : 1;
    target.setSeriesCount(series);
    for (int s = 1; s <= series; ++s) {
        for (std::size_t i = 0; i < values.size(); ++i)
            target.setY(s, static_cast<int>(i) + 1, values[i]);
    }
}
} // namespace

TEST_F(YAxes, price_groups_fit_their_data_and_volume_rises_to_a_tenth)
{
    auto& c = chart(0);
    paneState(0).group(1).LiveSeries = 1;
    fill(c, 1, ChartType::Line, {8, 10, 12});
    modIndicators::INDICATOR_FixYAxes(0, true);
    EXPECT_EQ(c.yAxis().min(), static_cast<double>(7.6f));
    EXPECT_EQ(c.yAxis().max(), static_cast<double>(12.6f));
    EXPECT_EQ(c.yAxis().tickSpacing(), 0.5);
    EXPECT_EQ(c.yAxis().labelSpacing(), 1.0);
    EXPECT_EQ(c.yAxis().decimalPlaces(), 2);
    EXPECT_TRUE(c.yAxis().isShowing());
    EXPECT_EQ(c.plotAreaRight(), 15);

    // With volume bars in group 2: Y2 ten times their top, hidden; no common scale.
    fill(c, 2, ChartType::Bar, {1'000'000, 2'000'000});
    modIndicators::INDICATOR_FixYAxes(0, true);
    EXPECT_EQ(c.y2Axis().max(), 20'000'000);
    EXPECT_FALSE(c.y2Axis().isShowing());
    EXPECT_TRUE(c.yAxis().isShowing());
    EXPECT_EQ(c.plotAreaRight(), 15);

    // Volume in group 1 and prices in group 2: the price scale moves right.
    fill(c, 1, ChartType::Bar, {1'000'000, 2'000'000});
    fill(c, 2, ChartType::Line, {8, 12});
    modIndicators::INDICATOR_FixYAxes(0, true);
    EXPECT_FALSE(c.yAxis().isShowing());
    EXPECT_TRUE(c.y2Axis().isShowing());
    EXPECT_EQ(c.plotAreaRight(), 30);
}

// Two price groups share one scale, which covers both groups' data: the
// candles of a dearer second symbol stay inside the pane.
TEST_F(YAxes, two_price_groups_share_one_scale_that_covers_both)
{
    auto& c = chart(1);
    paneState(1).group(1).LiveSeries = 1;
    fill(c, 1, ChartType::Line, {8, 12});
    fill(c, 2, ChartType::Candle, {30, 40});
    modIndicators::INDICATOR_FixYAxes(1, true);
    EXPECT_EQ(c.yAxis().min(), static_cast<double>(7.6f));
    EXPECT_EQ(c.yAxis().max(), static_cast<double>(42.0f));
    EXPECT_EQ(c.y2Axis().min(), c.yAxis().min());
    EXPECT_EQ(c.y2Axis().max(), c.yAxis().max());
    EXPECT_EQ(c.y2Axis().tickSpacing(), 3.44); // (42 - 7.6) / 10
    EXPECT_EQ(c.y2Axis().labelSpacing(), 6.88);
    EXPECT_TRUE(c.yAxis().isShowing());
    EXPECT_FALSE(c.y2Axis().isShowing());

    // Group 1 the dearer one: the same union.
    fill(c, 1, ChartType::Line, {300, 400});
    modIndicators::INDICATOR_FixYAxes(1, true);
    EXPECT_EQ(c.yAxis().min(), static_cast<double>(static_cast<float>(30 * 0.95)));
    EXPECT_EQ(c.yAxis().max(), static_cast<double>(420.0f));
    EXPECT_EQ(c.y2Axis().min(), c.yAxis().min());
    EXPECT_EQ(c.y2Axis().max(), c.yAxis().max());

    // Without rescale the user's range on Y stays and Y2 follows it.
    c.yAxis().setMin(100);
    c.yAxis().setMax(200);
    modIndicators::INDICATOR_FixYAxes(1, false);
    EXPECT_EQ(c.yAxis().min(), 100);
    EXPECT_EQ(c.y2Axis().min(), 100);
    EXPECT_EQ(c.y2Axis().max(), 200);

    // Group 1 emptied: Y takes Y2's range and shows it.
    paneState(1).group(1) = {};
    c.group(1).setChartType(ChartType::Free);
    c.group(1).setSeriesCount(1);
    modIndicators::INDICATOR_FixYAxes(1, true);
    EXPECT_EQ(c.yAxis().min(), static_cast<double>(static_cast<float>(30 * 0.95)));
    EXPECT_EQ(c.yAxis().max(), static_cast<double>(static_cast<float>(40 * 1.05)));
    EXPECT_TRUE(c.yAxis().isShowing());
    EXPECT_FALSE(c.y2Axis().isShowing());
}

// A price group without data is passed over and the other group is still
// fitted; a volume group without data keeps its Max instead of overflowing.
TEST_F(YAxes, a_group_without_data_is_passed_over)
{
    auto& c = chart(2);
    paneState(2).group(1).LiveSeries = 1;
    c.group(1).setChartType(ChartType::Line);
    c.group(1).setSeriesCount(1); // no values
    fill(c, 2, ChartType::HiLoOpenClose, {10, 20});
    modIndicators::INDICATOR_FixYAxes(2, true);
    EXPECT_EQ(c.y2Axis().max(), static_cast<double>(21.0f));
    EXPECT_EQ(c.y2Axis().tickSpacing(), 1.15); // (21 - 9.5) / 10

    c.group(2).setChartType(ChartType::Bar);
    c.group(2).setSeriesCount(0);
    c.group(2).setSeriesCount(1);
    c.y2Axis().setMax(77);
    modIndicators::INDICATOR_FixYAxes(2, true);
    EXPECT_EQ(c.y2Axis().max(), 77);
}

TEST_F(YAxes, without_rescale_the_users_range_stays_and_spacing_follows_it)
{
    const struct {
        double min, max, tick;
    } cases[] = {{5, 15, 1}, {0, 0.123, 0.01}, {0, 0.05, 0}, {1, 1.25, 0.02}, {0, 0.15, 0.02}};
    auto& c = chart(3);
    paneState(3).group(1).LiveSeries = 1;
    fill(c, 1, ChartType::Line, {8, 12});
    for (const auto& k : cases) {
        c.yAxis().setMin(k.min);
        c.yAxis().setMax(k.max);
        modIndicators::INDICATOR_FixYAxes(3, false);
        EXPECT_EQ(c.yAxis().min(), k.min);
        EXPECT_EQ(c.yAxis().max(), k.max);
        EXPECT_DOUBLE_EQ(c.yAxis().tickSpacing(), k.tick) << k.max;
        EXPECT_DOUBLE_EQ(c.yAxis().labelSpacing(), 2 * k.tick) << k.max;
    }
}

TEST_F(YAxes, the_oscillator_view_lines_up_its_left_margins)
{
    modOscillators::OSCILLATOR_FixYAxis();
    EXPECT_EQ(chart(4).plotAreaLeft(), 35);
    for (int pane = 0; pane < 4; ++pane) {
        EXPECT_EQ(oscillator(pane).plotAreaLeft(), 35);
        EXPECT_EQ(oscillator(pane).xAxis().dataMin(), platform::chart::kNoData); // no zoom on pane 4 yet
    }
    chartItems().OscViewXMin = 20;
    chartItems().OscViewXMax = 90;
    modOscillators::OSCILLATOR_FixYAxis();
    EXPECT_EQ(oscillator(3).xAxis().dataMin(), 20);
    EXPECT_EQ(oscillator(3).xAxis().dataMax(), 90);
}
} // namespace axes_test
