/*
 * Picks the labels for a range of X points in one of two ways: short spans step through the points
 * at a fixed distance, longer ones are scanned point by point for the start of each month. Both
 * look dates up by X point and return the labels in rising order.
 */
#include "vd/chart_items/date_labels.h"

#include "vd/core/fatal_error.h"

namespace vd {

namespace {

constexpr int kLastMonthLabelDay = 5;

QDate dateAt(const std::vector<OleDate>& dates, int x)
{
    // The test for a negative x must precede the cast below, which would turn it into a huge
    // index.
    if (x < 0 || x >= static_cast<int>(dates.size()))
        VD_FAIL(QStringLiteral("X point %1 lies outside the table of dates.").arg(x));
    return dateFromOle(dates[static_cast<std::size_t>(x)]);
}

QString dayLabel(const QDate& date) { return QStringLiteral("%1/%2").arg(date.day()).arg(date.month()); }

QString monthLabel(const QDate& date, int span, const QLocale& locale)
{
    if (date.month() == 1)
        return QString::number(date.year());
    if (span <= 90)
        return locale.monthName(date.month(), QLocale::LongFormat);
    const QString shortName = locale.monthName(date.month(), QLocale::ShortFormat);
    return span <= 180 ? shortName : shortName.left(1);
}

// Day labels every `step` points; 0 for spans that take month labels.
int dayStep(int span)
{
    if (span <= 7)
        return 1;
    if (span <= 14)
        return 2;
    // 22 has no band of its own; it is labelled like 15 to 21.
    if (span <= 22)
        return 3;
    return 0;
}

} // namespace

std::vector<DateLabel> dateLabels(int first, int last, const std::vector<OleDate>& dates, const QLocale& locale)
{
    std::vector<DateLabel> labels;
    const int span = last - first;
    if (span < 0)
        return labels;
    if (const int step = dayStep(span); step != 0) {
        // From 1 to 11 the span is 10 and the step 2, giving labels at 1, 3, 5, 7, 9 and 11.
        for (int x = first; x <= last; x += step)
            labels.push_back({x, dayLabel(dateAt(dates, x))});
        return labels;
    }
    // Stops a second label in the same month: after a label on day 2, day 3 is passed over, and
    // the first day above 5 frees the next month.
    bool monthLabelled = false;
    for (int x = first; x <= last; ++x) {
        const QDate date = dateAt(dates, x);
        if (date.day() <= kLastMonthLabelDay && !monthLabelled) {
            monthLabelled = true;
            labels.push_back({x, monthLabel(date, span, locale)});
        } else if (date.day() > kLastMonthLabelDay) {
            monthLabelled = false;
        }
    }
    return labels;
}

} // namespace vd
