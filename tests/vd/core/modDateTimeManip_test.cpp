/*
 * Checks weekday counts, business-day steps and interval tests on OLE dates, in which the whole
 * part is the day and the fraction the time of day. Weekday counts are compared with a table of
 * fixed results and then with a slow walk over the calendar, which serves as the definition. The
 * other tests run tables of from and to times built by two small helpers. Only the last test
 * depends on the current time, so it pins the clock for its own scope.
 */
#include "vd/core/modDateTimeManip.h"

#include "vd/core/clock.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace vd;
using namespace vd::modDateTimeManip;

namespace {

OleDate day(int year, int month, int dayOfMonth) { return toOleDate(QDate(year, month, dayOfMonth)); }
OleDate at(int year, int month, int dayOfMonth, int hour, int minute, int second = 0)
{
    return toOleDate(QDateTime(QDate(year, month, dayOfMonth), QTime(hour, minute, second)));
}

// Qt numbers the days from Monday 1 to Sunday 7, so the first five are the weekdays. Public
// holidays play no part.
bool isWeekday(const QDate& date) { return date.dayOfWeek() <= 5; }

// The weekday count by walking the calendar, the definition the constant-time
// count must agree with.
int weekdaysByWalking(const QDate& start, const QDate& end)
{
    // The start day itself is never counted, the end day is. From Monday 6 to Friday 10 January
    // 2003 the walk visits 7, 8, 9 and 10 and gives 4.
    int count = 0;
    if (end > start) {
        for (QDate d = start.addDays(1); d <= end; d = d.addDays(1))
            count += isWeekday(d);
    } else {
        // Backwards the end is again the day included, and the count is negative: from Monday 13
        // to Friday 10 January the walk visits 10, 11 and 12, and only the Friday counts, giving
        // -1. Equal dates also come here, but the loop does not run and the result is 0.
        for (QDate d = end; d < start; d = d.addDays(1))
            count -= isWeekday(d);
    }
    return count;
}

// Ties the pinned time to a scope: the destructor unpins it even when a failed assertion leaves
// the test early, so later tests do not inherit the fixed time.
struct PinnedClock {
    explicit PinnedClock(OleDate now) { pinClock(now); }
    ~PinnedClock() { unpinClock(); }
};

} // namespace

TEST(modDateTimeManip, DateDiff_MinusWeekends_counts_weekdays_and_flags_weekend_dates)
{
    struct Case { OleDate start, end; bool moveEnd; std::int32_t count; };
    // 6 January 2003 is a Monday. Whole weeks add five each, so the 364 days to 5 January 2004 are
    // 52 weeks and 260 weekdays. Without moveEnd a weekend date at either end gives kWeekendDate
    // in place of a count; with it a weekend end goes back to its Friday before counting.
    const Case cases[] = {
        {day(2003, 1, 6), day(2003, 1, 6), false, 0},
        {day(2003, 1, 6), day(2003, 1, 10), false, 4},
        {day(2003, 1, 6), day(2003, 1, 13), false, 5},
        {day(2003, 1, 10), day(2003, 1, 13), false, 1},
        {day(2003, 1, 6), day(2003, 1, 22), false, 12}, // 22 January is record 13 of a file from 6 January
        {day(2003, 1, 6), day(2004, 1, 5), false, 260},
        {day(2003, 1, 8), day(2003, 1, 7), false, -1},
        {day(2003, 1, 13), day(2003, 1, 10), false, -1},
        {day(2003, 1, 15), day(2002, 12, 31), false, -11},
        {day(2003, 1, 9), day(2003, 1, 11), false, kWeekendDate},
        {day(2003, 1, 11), day(2003, 1, 15), false, kWeekendDate},
        {day(2003, 1, 10), day(2003, 1, 11), true, 0},  // the end moves back to Friday 10
        {day(2003, 1, 9), day(2003, 1, 12), true, 1},
        {day(2003, 1, 13), day(2003, 1, 12), true, -1}, // the end becomes Friday 10
        // The time of day plays no part.
        {at(2003, 1, 6, 23, 59), at(2003, 1, 7, 0, 1), false, 1},
        {at(2003, 1, 7, 0, 1), at(2003, 1, 6, 23, 59), false, -1},
        // Spans longer than 32,767 days are counted, not refused.
        {day(1900, 1, 1), day(2003, 1, 6), false, 26875},
        {day(2003, 1, 6), day(1900, 1, 1), false, -26875},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateDiff_MinusWeekends(c.start, c.end, c.moveEnd), c.count)
            << dateFromOle(c.start).toString(Qt::ISODate).toStdString() << " to "
            << dateFromOle(c.end).toString(Qt::ISODate).toStdString() << (c.moveEnd ? " moving the end" : "");
    // The table compares with the constant's name and would pass whatever its value; this line
    // fixes the number itself.
    EXPECT_EQ(kWeekendDate, -99999999);
}

TEST(modDateTimeManip, DateDiff_MinusWeekends_agrees_with_walking_the_calendar)
{
    // Every weekday start of two weeks against every end within 60 days
    // either side, plus a span of over a century.
    for (QDate start(2003, 1, 6); start < QDate(2003, 1, 20); start = start.addDays(1)) {
        // A weekend start has no count to compare with: the function answers kWeekendDate for it.
        if (!isWeekday(start))
            continue;
        for (int offset = -60; offset <= 60; ++offset) {
            const QDate end = start.addDays(offset);
            const std::int32_t expected = isWeekday(end) ? weekdaysByWalking(start, end) : kWeekendDate;
            EXPECT_EQ(DateDiff_MinusWeekends(toOleDate(start), toOleDate(end), false), expected)
                << start.toString(Qt::ISODate).toStdString() << " to " << end.toString(Qt::ISODate).toStdString();
            // Saturday goes back one day and Sunday two. A weekday end stays where it is, so
            // moveEnd must make no difference to it.
            QDate movedEnd = end;
            while (!isWeekday(movedEnd))
                movedEnd = movedEnd.addDays(-1);
            EXPECT_EQ(DateDiff_MinusWeekends(toOleDate(start), toOleDate(end), true), weekdaysByWalking(start, movedEnd))
                << start.toString(Qt::ISODate).toStdString() << " to " << end.toString(Qt::ISODate).toStdString()
                << " moving the end";
        }
    }
    // Both dates are weekdays, so neither is flagged. The first lies before day zero, 30 December
    // 1899, which takes the count across negative day numbers.
    const QDate first(1850, 3, 4), last(1990, 7, 31);
    EXPECT_EQ(DateDiff_MinusWeekends(toOleDate(first), toOleDate(last), false), weekdaysByWalking(first, last));
    EXPECT_EQ(DateDiff_MinusWeekends(toOleDate(last), toOleDate(first), false), weekdaysByWalking(last, first));
}

TEST(modDateTimeManip, neighbouring_business_days_skip_weekends_and_keep_the_time)
{
    struct Case { OleDate from, next, previous; };
    // Adding days to the raw number fails before day zero: 29 December 1899 06:00 is -1.25, and
    // -1.25 + 3 = 1.75 is 31 December 18:00. The expected 1 January 06:00 is 2.25.
    const Case cases[] = {
        {at(2003, 1, 6, 9, 30), at(2003, 1, 7, 9, 30), at(2003, 1, 3, 9, 30)},       // Monday
        {at(2003, 1, 8, 0, 0), at(2003, 1, 9, 0, 0), at(2003, 1, 7, 0, 0)},          // Wednesday
        {at(2003, 1, 10, 16, 45, 10), at(2003, 1, 13, 16, 45, 10), at(2003, 1, 9, 16, 45, 10)}, // Friday
        {at(2003, 1, 11, 12, 0), at(2003, 1, 13, 12, 0), at(2003, 1, 10, 12, 0)},    // Saturday
        {at(2003, 1, 12, 6, 0), at(2003, 1, 13, 6, 0), at(2003, 1, 10, 6, 0)},       // Sunday
        // Before day zero the fraction still counts forward from midnight.
        {at(1899, 12, 29, 6, 0), at(1900, 1, 1, 6, 0), at(1899, 12, 28, 6, 0)},      // Friday
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateTimeFromOle(NextBusinessDay(c.from)), dateTimeFromOle(c.next)) << c.from;
        EXPECT_EQ(dateTimeFromOle(PreviousBusinessDay(c.from)), dateTimeFromOle(c.previous)) << c.from;
    }
    // Here the raw numbers are compared: Friday to Monday adds exactly three and leaves the time
    // fraction as it was.
    EXPECT_EQ(NextBusinessDay(at(2003, 1, 10, 16, 45, 10)), at(2003, 1, 10, 16, 45, 10) + 3);
}

TEST(modDateTimeManip, interval_tests_count_boundaries_crossed)
{
    struct Case { const char* what; bool (*test)(int, OleDate, OleDate); int interval; OleDate from, to; bool due; };
    // Minute_Difference can write to its date arguments, so it does not fit the table's by-value
    // function type. The lambda captures nothing and therefore converts to that type, and any
    // write reaches only its own copies.
    const auto minutes = [](int interval, OleDate from, OleDate to) { return Minute_Difference(interval, from, to); };
    // A test is due when the boundaries crossed reach the interval, whatever time has passed:
    // 10:00:30 to 10:05:00 is four and a half minutes but crosses five. A zero interval is due
    // within the same minute, not for an earlier end. In the last case 0.0 stays day zero, and 10
    // January 2003 is day 37631, past 37000.
    const Case cases[] = {
        {"one second crosses a minute", minutes, 1, at(2003, 1, 10, 10, 0, 59), at(2003, 1, 10, 10, 1, 0), true},
        {"59 seconds within a minute", minutes, 1, at(2003, 1, 10, 10, 0, 0), at(2003, 1, 10, 10, 0, 59), false},
        {"five minutes", minutes, 5, at(2003, 1, 10, 10, 0, 30), at(2003, 1, 10, 10, 5, 0), true},
        {"earlier end", minutes, 1, at(2003, 1, 10, 10, 5), at(2003, 1, 10, 10, 0), false},
        {"zero interval, earlier end", minutes, 0, at(2003, 1, 10, 10, 5), at(2003, 1, 10, 10, 0), false},
        {"zero interval, same minute", minutes, 0, at(2003, 1, 10, 10, 5), at(2003, 1, 10, 10, 5, 30), true},
        {"an hour boundary", Hour_Difference, 1, at(2003, 1, 10, 10, 59), at(2003, 1, 10, 11, 0), true},
        {"within the hour", Hour_Difference, 1, at(2003, 1, 10, 10, 0), at(2003, 1, 10, 10, 59), false},
        {"midnight crossed", Day_Difference, 1, at(2003, 1, 10, 23, 0), at(2003, 1, 11, 1, 0), true},
        {"same day", Day_Difference, 1, at(2003, 1, 10, 0, 0), at(2003, 1, 10, 23, 59), false},
        {"earlier day", Day_Difference, 1, at(2003, 1, 11, 1, 0), at(2003, 1, 10, 23, 0), false},
        {"zero date takes part", Day_Difference, 37000, 0.0, day(2003, 1, 10), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.test(c.interval, c.from, c.to), c.due) << c.what;
}

TEST(modDateTimeManip, Minute_Difference_puts_the_current_time_in_for_zero)
{
    const OleDate now = at(2003, 1, 10, 10, 7, 30);
    const PinnedClock clock(now);

    // Named variables are needed because the zero is replaced in the caller's own variable. From
    // 10:07:30 to 10:12 five minute boundaries are crossed, so the test is due.
    OleDate from = 0.0, to = at(2003, 1, 10, 10, 12);
    EXPECT_TRUE(Minute_Difference(5, from, to));
    EXPECT_EQ(from, now);
    EXPECT_EQ(to, at(2003, 1, 10, 10, 12)); // a set time is left alone

    // From 10:00 to the pinned 10:07:30 is seven minutes, short of eight. The zero is filled in
    // even though the answer is false.
    from = at(2003, 1, 10, 10, 0);
    to = 0.0;
    EXPECT_FALSE(Minute_Difference(8, from, to));
    EXPECT_EQ(to, now);
}
