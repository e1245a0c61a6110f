#include "vd/core/modDateTimeManip.h"

#include "vd/core/clock.h"

#include <algorithm>
#include <cmath>

namespace vd::modDateTimeManip {

namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr double kLastSecond = 86399.0 / 86400.0; // 23:59:59 as a fraction of a day

// Day of week, Sunday 1 ... Saturday 7.
constexpr int kSunday = 1;
constexpr int kMonday = 2;
constexpr int kFriday = 6;
constexpr int kSaturday = 7;

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
long long floorMod(long long a, long long b) { return a - floorDiv(a, b) * b; }

// A date value taken apart: the day (its integer part, towards zero) and the
// time of day (the fraction, which counts forward from midnight also before
// day zero). A value outside the date type's range, as a damaged record may
// hold, is held to the range so that no arithmetic overflows.
struct DayAndTime {
    long long day = 0;
    double fraction = 0.0;
};

DayAndTime split(OleDate value)
{
    if (!std::isfinite(value))
        return {};
    const double held = std::clamp(value, kFirstOleDay - kLastSecond, kLastOleDay + kLastSecond);
    const double day = std::trunc(held);
    return {static_cast<long long>(day), std::fabs(held - day)};
}

OleDate join(long long day, double fraction)
{
    const double whole = static_cast<double>(day);
    return day >= 0 ? whole + fraction : whole - fraction;
}

int weekdayOfDay(long long day) { return static_cast<int>(floorMod(day + 6, 7)) + 1; } // day 0 is a Saturday

bool isWeekend(long long day)
{
    const int weekday = weekdayOfDay(day);
    return weekday == kSaturday || weekday == kSunday;
}

// The number of weekdays from a fixed Monday up to and including `day`;
// the weekdays in a span are the difference of two of these.
long long weekdaysUpTo(long long day)
{
    const long long sinceMonday = day + 5; // day 2, 1 January 1900, is a Monday
    return 5 * floorDiv(sinceMonday, 7) + std::min<long long>(floorMod(sinceMonday, 7) + 1, 5);
}

// Seconds since day zero on one unbroken scale, rounded to the second.
long long linearSeconds(OleDate value)
{
    const DayAndTime parts = split(value);
    return parts.day * kSecondsPerDay + std::llround(parts.fraction * kSecondsPerDay);
}

bool boundariesCrossed(int interval, OleDate fromTime, OleDate toTime, long long unitSeconds)
{
    const long long crossed =
        floorDiv(linearSeconds(toTime), unitSeconds) - floorDiv(linearSeconds(fromTime), unitSeconds);
    return crossed >= interval;
}

OleDate shiftDays(OleDate value, long long days)
{
    const DayAndTime parts = split(value);
    return join(parts.day + days, parts.fraction);
}

} // namespace

bool Minute_Difference(int Interval, OleDate& FromTime, OleDate& ToTime)
{
    if (FromTime == 0)
        FromTime = currentDateTime();
    if (ToTime == 0)
        ToTime = currentDateTime();
    return boundariesCrossed(Interval, FromTime, ToTime, 60);
}

bool Hour_Difference(int Interval, OleDate FromTime, OleDate ToTime)
{
    return boundariesCrossed(Interval, FromTime, ToTime, 3600);
}

bool Day_Difference(int Interval, OleDate FromTime, OleDate ToTime)
{
    return boundariesCrossed(Interval, FromTime, ToTime, kSecondsPerDay);
}

std::int32_t DateDiff_MinusWeekends(OleDate StartDate, OleDate EndDate, bool MoveEnd)
{
    const long long start = split(StartDate).day;
    long long end = split(EndDate).day;
    if (MoveEnd) {
        const int endWeekday = weekdayOfDay(end);
        if (endWeekday == kSaturday)
            end -= 1;
        else if (endWeekday == kSunday)
            end -= 2;
    } else if (isWeekend(start) || isWeekend(end)) {
        return kWeekendDate;
    }
    if (end >= start) // weekdays d with start < d <= end
        return static_cast<std::int32_t>(weekdaysUpTo(end) - weekdaysUpTo(start));
    // minus the weekdays d with end <= d < start
    return static_cast<std::int32_t>(-(weekdaysUpTo(start - 1) - weekdaysUpTo(end - 1)));
}

OleDate NextBusinessDay(OleDate Day)
{
    switch (weekdayOfDay(split(Day).day)) {
    case kFriday: return shiftDays(Day, 3);
    case kSaturday: return shiftDays(Day, 2);
    default: return shiftDays(Day, 1);
    }
}

OleDate PreviousBusinessDay(OleDate Day)
{
    switch (weekdayOfDay(split(Day).day)) {
    case kMonday: return shiftDays(Day, -3);
    case kSunday: return shiftDays(Day, -2);
    default: return shiftDays(Day, -1);
    }
}

} // namespace vd::modDateTimeManip
