// The step of a range button (action codes 1 to 12) as plain arithmetic: from
// the pane's X axis range, its view fields FirstPoint and LastPoint and its
// home extent, the new axis range and view fields, or no change.
//
//   1 LeftPlus       widen left by 1         7 RightPlus      widen right by 1
//   2 LeftTwoPlus    widen left by E         8 RightTwoPlus   widen right by E
//   3 LeftMinus      narrow left by 1        9 RightMinus     narrow right by 1
//   4 LeftTwoMinus   narrow left by K       10 RightTwoMinus  narrow right by K
//   5 LeftFrame      scroll left by 1       11 RightFrame     scroll right by 1
//   6 LeftTwoFrame   scroll left by S       12 RightTwoFrame  scroll right by S
//
// The bound is tested on the view fields. When a step does not fit, a
// one-point button (odd codes) changes nothing and a step button clamps: to
// the home extent, or to one point apart when narrowing.
#pragma once

#include <cstdint>

namespace vd {

struct RangeView {
    double xMin = 0;          // the X axis range shown
    double xMax = 0;
    std::int32_t first = 0;   // FirstPoint, LastPoint
    std::int32_t last = 0;
    std::int32_t homeMin = 0; // HomeMin, HomeMax
    std::int32_t homeMax = 0;
    bool operator==(const RangeView&) const = default;
};

// ZOOM_ViewExpand, ZOOM_ViewContract and ZOOM_ViewScroll.
struct RangeStepSizes {
    std::int32_t expand = 5;
    std::int32_t contract = 5;
    std::int32_t scroll = 5;
};

struct RangeStep {
    bool changed = false; // false: the view stays as it was
    RangeView view;       // the new range and view fields
};

// The step of button `code` (1 to 12); other codes change nothing.
RangeStep rangeStep(int code, const RangeView& view, const RangeStepSizes& sizes);

} // namespace vd
