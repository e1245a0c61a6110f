#include "vd/core/clock.h"

#include <optional>

namespace vd {

namespace {
std::optional<OleDate>& pinnedNow()
{
    static std::optional<OleDate> now;
    return now;
}
} // namespace

OleDate currentDateTime()
{
    if (pinnedNow())
        return *pinnedNow();
    return toOleDate(QDateTime::currentDateTime());
}

void pinClock(OleDate now) { pinnedNow() = now; }

void unpinClock() { pinnedNow().reset(); }

} // namespace vd
