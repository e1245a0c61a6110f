/*
 * Places dates and prices on the chart: points run from 1 to N over weekdays with today on point
 * N, so a date's place is found by counting weekdays back from today. No state is kept between
 * calls. The point count passed to chartPointOfDate and chartStartRecord has to come from
 * chartPointCount for the same today, or points and records shift against each other. The X labels
 * follow from the window's length, the Y scale from the extremes of the data.
 */
#include "vd/portfolio_view/performance_axes.h"

#include "vd/core/decimal.h"
#include "vd/core/modDateTimeManip.h"

namespace vd::portfolio_view {

namespace {

std::int32_t weekdaysUntil(OleDate date, OleDate today)
{
    return modDateTimeManip::DateDiff_MinusWeekends(date, today, true);
}

QString monthLabel(const QDate& date, std::int32_t pointCount, const QLocale& locale)
{
    // January shows the year whatever the density, so this test comes before those on the point
    // count.
    if (date.month() == 1)
        return QString::number(date.year());
    if (pointCount > 180)
        return locale.monthName(date.month(), QLocale::LongFormat).left(1);
    if (pointCount >= 91)
        return locale.monthName(date.month(), QLocale::ShortFormat);
    return locale.monthName(date.month(), QLocale::LongFormat);
}

} // namespace

std::int32_t chartPointCount(OleDate inception, OleDate today)
{
    return weekdaysUntil(inception, today) + 1;
}

std::int32_t chartPointOfDate(OleDate date, OleDate today, std::int32_t pointCount)
{
    return pointCount - weekdaysUntil(date, today);
}

StartRecord chartStartRecord(OleDate firstRecordDate, OleDate today, std::int32_t pointCount)
{
    const std::int32_t d = weekdaysUntil(firstRecordDate, today);
    if (d < 0)
        return {-1, true};
    // The file begins inside the window: with N = 10, a first record 9 weekdays back lies on point
    // 1.
    if (d < pointCount)
        return {1, false};
    // Skips the records before the window, counting one record per weekday: with N = 10 and d = 10
    // the first record would lie on point 0, so drawing begins at record 2.
    return {d - pointCount + 2, false};
}

bool passesChartChoice(int view, int mode, std::int32_t quantity, float close, double averagePrice)
{
    bool viewPasses = false;
    switch (view) {
    case 0: viewPasses = quantity > 0; break;
    case 1: viewPasses = true; break;
    case 2: viewPasses = quantity == 0; break;
    default: return false;
    }
    const double gain = static_cast<double>(close) - averagePrice;
    switch (mode) {
    case 0: return viewPasses;
    case 1: return viewPasses && gain >= 0;
    case 2: return viewPasses && gain < 0;
    default: return false;
    }
}

double plottedClose(float close)
{
    // Widening the float directly would keep its binary tail, 0.1 becoming 0.10000000149.
    return Decimal::fromFloat(close).toDouble();
}

int dayLabelStep(std::int32_t pointCount)
{
    // The three steps give at most seven labels, for example points 1, 4, 7 up to 19 for 21
    // points.
    if (pointCount <= 7)
        return 1;
    if (pointCount <= 14)
        return 2;
    if (pointCount <= 21)
        return 3;
    return 0;
}

std::vector<AxisLabel> xAxisLabels(const std::vector<OleDate>& pointDates, const QLocale& locale)
{
    std::vector<AxisLabel> labels;
    const auto n = static_cast<std::int32_t>(pointDates.size()) - 1;
    if (n < 1)
        return labels;
    const int step = dayLabelStep(n);
    if (step > 0) {
        for (std::int32_t p = 1; p <= n; p += step) {
            const QDate date = dateFromOle(pointDates[p]);
            labels.push_back({p, QString::number(date.day()) + "/" + QString::number(date.month())});
        }
        return labels;
    }
    bool monthLabelled = false;
    for (std::int32_t p = 1; p <= n; ++p) {
        const QDate date = dateFromOle(pointDates[p]);
        // The first point on day 1 to 5 takes the month's label, and the flag holds back the
        // others until a later day clears it. For days 30, 2, 3, 6 only the 2nd is labelled.
        if (date.day() <= 5 && !monthLabelled) {
            monthLabelled = true;
            labels.push_back({p, monthLabel(date, n, locale)});
        } else if (date.day() > 5) {
            monthLabelled = false;
        }
    }
    return labels;
}

YAxisScale fittedYAxis(double dataMinimum, double dataMaximum)
{
    YAxisScale scale;
    // Data from 10 to 20 gives an axis from 9.5 to 21, a tick of 1.15 and a label every 2.30.
    scale.minimum = 0.95 * dataMinimum;
    scale.maximum = 1.05 * dataMaximum;
    Decimal tick = ((Decimal::fromDouble(scale.maximum) - Decimal::fromDouble(scale.minimum)) / Decimal::fromInt64(10))
                       .rounded(2);
    if (tick.isZero() || tick.isNegative())
        tick = Decimal::fromString(u"0.01");
    scale.tickSpacing = tick.toDouble();
    scale.annotationSpacing = (tick * Decimal::fromInt64(2)).toDouble();
    return scale;
}

} // namespace vd::portfolio_view
