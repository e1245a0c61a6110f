// The performance chart's window, start records, filters, X labels and Y axis.
#include "vd/portfolio_view/performance_axes.h"

#include <gmock/gmock.h>

namespace performance_axes_test {
using namespace vd;
using namespace vd::portfolio_view;

namespace {

const QDate kLastTuesday(2026, 3, 31); // a Tuesday

OleDate ole(const QDate& date)
{
    return toOleDate(date);
}

// The dates of points 1 to n of a window that ends today, one per weekday.
std::vector<OleDate> windowDates(int n)
{
    std::vector<OleDate> dates(n + 1, 0.0);
    QDate day = kLastTuesday;
    for (int p = n; p >= 1; --p) {
        dates[p] = ole(day);
        do
            day = day.addDays(-1);
        while (day.dayOfWeek() > 5);
    }
    return dates;
}

QString labelAt(const std::vector<AxisLabel>& labels, int point)
{
    for (const AxisLabel& label : labels)
        if (label.point == point)
            return label.text;
    return "(none)";
}

TEST(PerformanceAxes, WindowAndStartRecords)
{
    const OleDate today = ole(kLastTuesday);
    EXPECT_EQ(chartPointCount(today, today), 1);
    EXPECT_EQ(chartPointCount(ole(QDate(2026, 3, 30)), today), 2);
    EXPECT_EQ(chartPointCount(ole(QDate(2026, 4, 1)), today), 0); // inception after today
    EXPECT_EQ(chartPointOfDate(today, today, 10), 10);
    EXPECT_EQ(chartPointOfDate(ole(QDate(2026, 3, 18)), today, 10), 1);

    struct Case {
        QDate first;
        std::int32_t record;
        bool afterToday;
    };
    const std::vector<Case> cases = {
        {QDate(2026, 4, 1), -1, true},  // the file begins after today
        {QDate(2026, 3, 25), 1, false}, // inside a 10-point window
        {QDate(2026, 3, 18), 1, false}, // on the inception date: d = 9 < N
        {QDate(2026, 3, 17), 2, false}, // one weekday before: d = 10
        {QDate(2026, 3, 3), 12, false},
    };
    for (const Case& c : cases) {
        const StartRecord start = chartStartRecord(ole(c.first), today, 10);
        EXPECT_EQ(start.record, c.record) << c.first.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(start.beginsAfterToday, c.afterToday);
    }
}

TEST(PerformanceAxes, ViewAndModeFilters)
{
    struct Case {
        int view;
        int mode;
        std::int32_t quantity;
        float close;
        double average;
        bool passes;
    };
    const std::vector<Case> cases = {
        {1, 1, 100, 2.5f, 2.5, true},   // break-even is a winner
        {1, 2, 100, 2.5f, 2.5, false},  // and not a loser
        {1, 2, 100, 2.0f, 2.5, true},
        {0, 0, 100, 1.0f, 1.0, true},
        {2, 0, 100, 1.0f, 1.0, false},
        {2, 0, 0, 1.0f, 1.0, true},
        {0, 0, 0, 1.0f, 1.0, false},
        {0, 0, -5, 1.0f, 1.0, false},   // a negative quantity only in All
        {2, 0, -5, 1.0f, 1.0, false},
        {1, 0, -5, 1.0f, 1.0, true},
        {3, 0, 100, 1.0f, 1.0, false},  // unknown view or mode draws nothing
        {1, 3, 100, 1.0f, 1.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passesChartChoice(c.view, c.mode, c.quantity, c.close, c.average), c.passes)
            << "view " << c.view << " mode " << c.mode << " quantity " << c.quantity;
    EXPECT_EQ(plottedClose(1.23f), 1.23);
}

TEST(PerformanceAxes, DayLabelSpacing)
{
    const QLocale english(QLocale::English, QLocale::Australia);
    struct Case {
        int n;
        std::vector<int> points;
    };
    const std::vector<Case> cases = {
        {1, {1}},
        {7, {1, 2, 3, 4, 5, 6, 7}},
        {8, {1, 3, 5, 7}},
        {14, {1, 3, 5, 7, 9, 11, 13}},
        {15, {1, 4, 7, 10, 13}},
        {21, {1, 4, 7, 10, 13, 16, 19}},
    };
    for (const Case& c : cases) {
        std::vector<int> points;
        for (const AxisLabel& label : xAxisLabels(windowDates(c.n), english))
            points.push_back(label.point);
        EXPECT_EQ(points, c.points) << "n = " << c.n;
    }
    EXPECT_EQ(xAxisLabels(windowDates(1), english), (std::vector<AxisLabel>{{1, "31/3"}}));
    EXPECT_EQ(labelAt(xAxisLabels(windowDates(7), english), 1), "23/3");

    std::vector<OleDate> withHole = windowDates(7);
    withHole[3] = 0.0; // a point that no line reached
    EXPECT_EQ(labelAt(xAxisLabels(withHole, english), 3), "30/12");
    EXPECT_EQ(dayLabelStep(22), 0);
}

TEST(PerformanceAxes, MonthLabels)
{
    const QLocale english(QLocale::English, QLocale::Australia);
    struct Case {
        int n;
        QString february;
    };
    const std::vector<Case> cases = {{22, "(none)"}, {90, "February"}, {91, "Feb"}, {180, "Feb"}, {181, "F"}};
    for (const Case& c : cases) {
        const std::vector<OleDate> dates = windowDates(c.n);
        const std::vector<AxisLabel> labels = xAxisLabels(dates, english);
        QString february = "(none)";
        QString january = "(none)";
        for (const AxisLabel& label : labels) {
            const QDate date = dateFromOle(dates[label.point]);
            EXPECT_LE(date.day(), 5) << "a month is labelled on its first days";
            if (date.month() == 2)
                february = label.text;
            if (date.month() == 1)
                january = label.text;
        }
        EXPECT_EQ(february, c.february) << "n = " << c.n;
        if (c.n >= 90) {
            EXPECT_EQ(january, "2026") << "January shows the year";
        }
    }
    // 22 points back from 31 March start on 2 March: one label, for March.
    EXPECT_EQ(xAxisLabels(windowDates(22), english), (std::vector<AxisLabel>{{1, "March"}}));

    // A hole never opens a month: its zero date reads the 30th.
    std::vector<OleDate> dates = windowDates(30);
    const std::vector<AxisLabel> before = xAxisLabels(dates, english);
    dates[1] = 0.0;
    EXPECT_EQ(xAxisLabels(dates, english).size(), before.size());
}

TEST(PerformanceAxes, FittedYAxis)
{
    const YAxisScale scale = fittedYAxis(2.0, 4.0);
    EXPECT_DOUBLE_EQ(scale.minimum, 1.9);
    EXPECT_DOUBLE_EQ(scale.maximum, 4.2);
    EXPECT_EQ(scale.tickSpacing, 0.23);
    EXPECT_EQ(scale.annotationSpacing, 0.46);

    // A flat line near zero and an all-zero range still get a spacing.
    for (const auto& [low, high] : {std::pair{0.001, 0.001}, std::pair{0.0, 0.0}}) {
        const YAxisScale flat = fittedYAxis(low, high);
        EXPECT_EQ(flat.tickSpacing, 0.01);
        EXPECT_EQ(flat.annotationSpacing, 0.02);
    }
}

} // namespace
} // namespace performance_axes_test
