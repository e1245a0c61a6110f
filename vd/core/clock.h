// The current date and time as a stored date value. Everything that asks
// "what time is it" goes through here, so a test can pin the clock.
#pragma once

#include "vd/core/ole_date.h"

namespace vd {

// The local date and time now, or the pinned value.
OleDate currentDateTime();
// Makes `now` the answer of currentDateTime() until unpinned (tests).
void pinClock(OleDate now);
// Returns to the system clock.
void unpinClock();

} // namespace vd
