// Steps whose errors the program passes over, so that the work goes on with
// the next step: a timer's tick, a window's placement, a step of the exit.
// A file or folder that such a step cannot use is still told, in its one box
// (unusable_place.h): passing over it would leave the user unaware that
// something was not done. Any other error of the step is passed over.
#pragma once

#include "vd/core/unusable_place.h"

namespace vd {

// Tells `place`, never letting an error of the telling out.
void tellPassedOverPlace(const UnusablePlace& place) noexcept;

template <typename Step> void passingOverErrors(Step&& step) noexcept
{
    try {
        step();
    } catch (const UnusablePlace& place) {
        tellPassedOverPlace(place);
    } catch (...) {
    }
}

} // namespace vd
