/*
 * Gives the time pinned in seams() while there is one, otherwise the system's local time.
 */
#include "vd/core/clock.h"

#include "vd/core/seams_context.h"

namespace vd {

OleDate currentDateTime()
{
    if (const auto& pinned = seams().PinnedNow)
        return *pinned;
    return toOleDate(QDateTime::currentDateTime());
}

void pinClock(OleDate now) { seams().PinnedNow = now; }

void unpinClock() { seams().PinnedNow.reset(); }

} // namespace vd
