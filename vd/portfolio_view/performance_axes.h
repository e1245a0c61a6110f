// The arithmetic of the performance chart, free of the chart control: the
// window length, where a price file starts in it, which holdings a view and
// mode draw, the X axis date labels and the fitted Y axis.
#pragma once

#include "vd/core/ole_date.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <vector>

namespace vd::portfolio_view {

// N: the weekdays from the inception date to today, both counted. Below 1
// when the inception lies after today.
std::int32_t chartPointCount(OleDate inception, OleDate today);

// The chart point on which a record dated `date` lies: the inception date on
// point 1, today on point N.
std::int32_t chartPointOfDate(OleDate date, OleDate today, std::int32_t pointCount);

// The record of a price file at which the chart window begins.
struct StartRecord {
    std::int32_t record = -1; // -1: the file cannot be drawn
    bool beginsAfterToday = false;
};
StartRecord chartStartRecord(OleDate firstRecordDate, OleDate today, std::int32_t pointCount);

// Whether a holding passes the chart's view (0 current, 1 all, 2 prior) and
// mode (0 holdings, 1 winners, 2 losers); break-even counts as a winner.
bool passesChartChoice(int view, int mode, std::int32_t quantity, float close, double averagePrice);

// A stored close as plotted: its seven significant digits, as a double.
double plottedClose(float close);

struct AxisLabel {
    int point = 0;
    QString text;
    bool operator==(const AxisLabel&) const = default;
};

// Every how many points a day/month label goes for a window of n points;
// 0 means one label per month.
int dayLabelStep(std::int32_t pointCount);

// The X axis labels for the dates of points 1 to n (dates[0] is unused; a
// zero date marks a point that no line reached). Month names come from
// `locale`.
std::vector<AxisLabel> xAxisLabels(const std::vector<OleDate>& pointDates, const QLocale& locale);

struct YAxisScale {
    double minimum = 0;
    double maximum = 0;
    double tickSpacing = 0;
    double annotationSpacing = 0;
};
// 5% below the data's minimum to 5% above its maximum, ten ticks rounded to
// two decimals and a label on every second tick. A tick that rounds to 0 (a
// flat line near zero) becomes 0.01, so the axis still draws.
YAxisScale fittedYAxis(double dataMinimum, double dataMaximum);

} // namespace vd::portfolio_view
