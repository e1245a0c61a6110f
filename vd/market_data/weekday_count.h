// Weekday numbering for the import's merge: every Monday to Friday has its
// own price record, so a record's number follows from the weekdays between
// two dates. (Private to the merge until the program-wide weekday helpers
// are available; they give the same answers for weekday dates.)
#pragma once

#include "vd/core/ole_date.h"

#include <cstdint>

namespace vd::weekday_count {

// The weekend sentinel: the count from or to a Saturday or Sunday.
constexpr std::int32_t kWeekend = -99999999;

bool isWeekend(OleDate date);
// Signed number of weekdays from `start` to `end` (0 for the same day,
// negative when `end` is earlier); kWeekend when either is a weekend day.
std::int32_t weekdaysBetween(OleDate start, OleDate end);
// The neighbouring weekday after and before `day`.
OleDate nextBusinessDay(OleDate day);
OleDate previousBusinessDay(OleDate day);

} // namespace vd::weekday_count
