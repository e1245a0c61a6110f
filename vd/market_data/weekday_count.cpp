/*
 * Numbers days by whole weeks counted from a Monday, which gives the weekday of a date, the
 * weekdays between two dates and the neighbouring weekdays without a loop.
 */
#include "vd/market_data/weekday_count.h"

namespace vd::weekday_count {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // C++ division rounds towards zero, so a negative quotient with a remainder is lowered by one:
    // day 1 falls in week -1 and comes out as 1 - 2 + 7 = 6, a Sunday.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Day 2 (1 January 1900) was a Monday: 0 Monday ... 4 Friday, 5 Saturday, 6 Sunday.
int mondayBasedDay(std::int64_t day) { return static_cast<int>(day - 2 - 7 * floorDiv(day - 2, 7)); }

} // namespace

bool isWeekend(OleDate date) { return mondayBasedDay(oleDayNumber(date)) >= 5; }

std::int32_t weekdaysBetween(OleDate start, OleDate end)
{
    if (isWeekend(start) || isWeekend(end))
        return kWeekend;
    // Position in the unbroken sequence of weekdays.
    const auto position = [](std::int64_t day) { return 5 * floorDiv(day - 2, 7) + mondayBasedDay(day); };
    // From a Friday (position 4) to the next Monday (position 5) the count is 1.
    return static_cast<std::int32_t>(position(oleDayNumber(end)) - position(oleDayNumber(start)));
}

OleDate nextBusinessDay(OleDate day)
{
    // Friday and Saturday both lead to Monday; from Sunday one day is enough.
    switch (mondayBasedDay(oleDayNumber(day))) {
    case 4: return day + 3;
    case 5: return day + 2;
    default: return day + 1;
    }
}

OleDate previousBusinessDay(OleDate day)
{
    switch (mondayBasedDay(oleDayNumber(day))) {
    case 0: return day - 3;
    case 6: return day - 2;
    default: return day - 1;
    }
}

} // namespace vd::weekday_count
