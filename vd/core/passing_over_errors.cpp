/*
 * Swallows whatever the telling throws, because an exception leaving a noexcept function would
 * terminate the program.
 */
#include "vd/core/passing_over_errors.h"

namespace vd {

void tellPassedOverPlace(const UnusablePlace& place) noexcept
{
    try {
        tellUnusablePlace(place);
    } catch (...) {
    }
}

} // namespace vd
