// Date arithmetic shared by the whole program: elapsed-interval tests for the
// minute schedule, the signed count of weekdays between two dates (by which
// every price record is addressed: record = 1 + count from the file's first
// date), and the neighbouring weekday of a date.
//
// Weekdays are Monday to Friday; there is no holiday calendar. Dates are the
// stored date value (days since 30 December 1899, time of day in the
// fraction); the value 0 stands for an unset date.
#pragma once

#include "vd/core/ole_date.h"

#include <cstdint>

namespace vd::modDateTimeManip {

// What DateDiff_MinusWeekends returns for a Saturday or Sunday date when the
// end is not to be moved. Callers test for exactly this value.
inline constexpr std::int32_t kWeekendDate = -99999999;

// True when the minute boundaries crossed from FromTime to ToTime are at
// least Interval. A time equal to 0 is first replaced by the current date and
// time (see vd/core/clock.h), and the replacement is left in the caller's
// variable.
bool Minute_Difference(int Interval, OleDate& FromTime, OleDate& ToTime);
// The same test with hour boundaries, and with day boundaries (midnights);
// here a zero date takes part unchanged.
bool Hour_Difference(int Interval, OleDate FromTime, OleDate ToTime);
bool Day_Difference(int Interval, OleDate FromTime, OleDate ToTime);

// Signed number of weekdays from StartDate to EndDate: with the end later,
// the weekdays d with start < d <= end; with the end earlier, minus the
// weekdays d with end <= d < start. The time of day plays no part.
// With MoveEnd an end on a weekend counts as the Friday before; without it
// a start or end on a weekend gives kWeekendDate. Constant time, for spans
// of any length.
std::int32_t DateDiff_MinusWeekends(OleDate StartDate, OleDate EndDate, bool MoveEnd);

// The weekday after and before `Day`, with Day's time of day.
OleDate NextBusinessDay(OleDate Day);
OleDate PreviousBusinessDay(OleDate Day);

} // namespace vd::modDateTimeManip
