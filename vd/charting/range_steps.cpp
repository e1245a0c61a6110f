/*
 * Computes the X range a pane should show after one of its twelve range buttons is pressed,
 * without touching a chart. The button code picks a helper that widens, narrows or scrolls a copy
 * of the given view and returns it with a flag telling whether anything is to be applied. The axis
 * bounds xMin and xMax and the whole points first and last move together, while homeMin and
 * homeMax limit widening and scrolling.
 */
#include "vd/charting/range_steps.h"

#include <algorithm>
#include <cmath>

namespace vd {

namespace {

// Rounds to a whole number, since the axis bounds may be fractional while first and last are not.
std::int32_t wholeSpan(const RangeView& view) { return static_cast<std::int32_t>(std::nearbyint(view.xMax - view.xMin)); }

// Moves the left end by `delta` points (negative widens).
RangeView moveLeftEnd(RangeView view, std::int32_t delta)
{
    view.xMin += delta;
    view.first += delta;
    return view;
}

RangeView moveRightEnd(RangeView view, std::int32_t delta)
{
    view.xMax += delta;
    view.last += delta;
    return view;
}

// Moves both ends by `delta`, the end in the direction of travel first.
RangeView scroll(RangeView view, std::int32_t delta)
{
    return delta < 0 ? moveRightEnd(moveLeftEnd(view, delta), delta) : moveLeftEnd(moveRightEnd(view, delta), delta);
}

RangeStep changedTo(const RangeView& view) { return {true, view}; }

RangeStep widenLeft(const RangeView& view, std::int32_t points, bool clamps)
{
    // With first 10 and homeMin 1, a step of 5 moves to 5. A step of 20 would reach -10, so it
    // stops at 1 when clamping and is refused otherwise.
    if (view.first - points >= view.homeMin)
        return changedTo(moveLeftEnd(view, -points));
    if (!clamps)
        return {false, view};
    RangeView clamped = view;
    clamped.xMin = view.homeMin;
    clamped.first = view.homeMin;
    return changedTo(clamped);
}

RangeStep widenRight(const RangeView& view, std::int32_t points, bool clamps)
{
    if (view.last + points <= view.homeMax)
        return changedTo(moveRightEnd(view, points));
    if (!clamps)
        return {false, view};
    RangeView clamped = view;
    clamped.xMax = view.homeMax;
    clamped.last = view.homeMax;
    return changedTo(clamped);
}

RangeStep narrowLeft(const RangeView& view, std::int32_t points, bool clamps)
{
    // The strict comparison keeps first below last: from 10 to 12 one step gives 11 to 12, and the
    // next is refused.
    if (view.first + points < view.last)
        return changedTo(moveLeftEnd(view, points));
    if (!clamps)
        return {false, view};
    RangeView clamped = view;
    // A clamped step leaves the narrowest view, one point wide, measured from the end that stays.
    clamped.xMin = view.xMax - 1;
    clamped.first = view.last - 1;
    return changedTo(clamped);
}

RangeStep narrowRight(const RangeView& view, std::int32_t points, bool clamps)
{
    if (view.last - points > view.first)
        return changedTo(moveRightEnd(view, -points));
    if (!clamps)
        return {false, view};
    RangeView clamped = view;
    clamped.xMax = view.xMin + 1;
    clamped.last = view.first + 1;
    return changedTo(clamped);
}

RangeStep scrollLeft(const RangeView& view, std::int32_t points, bool clamps)
{
    if (view.first - points >= view.homeMin)
        return changedTo(scroll(view, -points));
    if (!clamps)
        return {false, view};
    // The span is taken before the ends are overwritten, so the view keeps its width: 20 to 60
    // scrolled left by 30 with homeMin 1 becomes 1 to 41.
    const std::int32_t span = wholeSpan(view);
    RangeView clamped = view;
    clamped.xMin = view.homeMin;
    clamped.xMax = clamped.xMin + span;
    clamped.first = view.homeMin;
    clamped.last = clamped.first + span;
    return changedTo(clamped);
}

RangeStep scrollRight(const RangeView& view, std::int32_t points, bool clamps)
{
    if (view.last + points <= view.homeMax)
        return changedTo(scroll(view, points));
    if (!clamps)
        return {false, view};
    const std::int32_t span = wholeSpan(view);
    RangeView clamped = view;
    clamped.xMax = view.homeMax;
    clamped.xMin = clamped.xMax - span;
    clamped.last = view.homeMax;
    // Follows from the new xMin, rounded: 40 to 90 scrolled right by 20 with homeMax 100 becomes
    // 50 to 100.
    clamped.first = static_cast<std::int32_t>(std::nearbyint(clamped.xMin));
    return changedTo(clamped);
}

} // namespace

RangeStep rangeStep(int code, const RangeView& view, const RangeStepSizes& steps)
{
    // A negative size would move the view the wrong way, past its home
    // extent; the settings refuse one, and a step of nothing is what is left.
    const RangeStepSizes sizes{std::max(steps.expand, 0), std::max(steps.contract, 0), std::max(steps.scroll, 0)};
    // Codes 1 to 6 act on the left and 7 to 12 on the right. Odd codes move one point or are
    // refused at the limit; even codes take the configured size and stop at the limit.
    switch (code) {
    case 1: return widenLeft(view, 1, false);
    case 2: return widenLeft(view, sizes.expand, true);
    case 3: return narrowLeft(view, 1, false);
    case 4: return narrowLeft(view, sizes.contract, true);
    case 5: return scrollLeft(view, 1, false);
    case 6: return scrollLeft(view, sizes.scroll, true);
    case 7: return widenRight(view, 1, false);
    case 8: return widenRight(view, sizes.expand, true);
    case 9: return narrowRight(view, 1, false);
    case 10: return narrowRight(view, sizes.contract, true);
    case 11: return scrollRight(view, 1, false);
    case 12: return scrollRight(view, sizes.scroll, true);
    default: return {false, view};
    }
}

} // namespace vd
