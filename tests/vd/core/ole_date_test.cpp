/*
 * Checks the conversion between Qt dates and doubles that count days from 30 December 1899, in
 * both directions, with the time of day as the fraction. The weekday number is then taken from
 * such a count.
 */
#include "vd/core/ole_date.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace vd;

TEST(OleDate, whole_days_convert_both_ways)
{
    struct Case { QDate date; double value; };
    const Case cases[] = {
        {QDate(1899, 12, 30), 0.0},
        {QDate(1899, 12, 31), 1.0},
        {QDate(1900, 1, 1), 2.0},
        {QDate(2003, 1, 6), 37627.0},
        {QDate(1899, 12, 29), -1.0},
        {QDate(2030, 1, 2), 47485.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toOleDate(c.date), c.value) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(dateFromOle(c.value), c.date) << c.value;
    }
}

TEST(OleDate, time_of_day_survives_to_the_second)
{
    // The last stamp is -1.25: reading it back must give day -1 plus a quarter day, whereas
    // rounding down to -2 would yield 18:00 on the 28th.
    const QDateTime stamps[] = {
        QDateTime(QDate(2003, 1, 10), QTime(10, 0, 59)),
        QDateTime(QDate(2003, 1, 10), QTime(23, 59, 59)),
        QDateTime(QDate(1899, 12, 29), QTime(6, 0, 0)),
    };
    for (const auto& stamp : stamps)
        EXPECT_EQ(dateTimeFromOle(toOleDate(stamp)), stamp) << stamp.toString(Qt::ISODate).toStdString();
    // Before day zero the fraction still counts forward from midnight.
    EXPECT_EQ(toOleDate(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST(OleDate, weekday_numbers_start_on_sunday)
{
    // This is day 37626, which leaves 1 when divided by 7; Saturday's 37632 leaves 0 and must
    // still give 7.
    EXPECT_EQ(oleWeekday(toOleDate(QDate(2003, 1, 5))), 1);  // Sunday
    EXPECT_EQ(oleWeekday(toOleDate(QDate(2003, 1, 6))), 2);  // Monday
    EXPECT_EQ(oleWeekday(toOleDate(QDate(2003, 1, 11))), 7); // Saturday
}
