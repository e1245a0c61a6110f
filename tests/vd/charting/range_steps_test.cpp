// The steps of the twelve range buttons: every button at, near and off its
// bound, with the step buttons' clamps.
#include "vd/charting/range_steps.h"

#include <gtest/gtest.h>

using vd::RangeStep;
using vd::RangeView;

namespace {

// One press of a button: the view it starts from and what must come back. Where changed is false,
// after repeats before.
struct StepCase {
    const char* what;
    int code;
    RangeView before;
    bool changed;
    RangeView after; // xMin, xMax, first, last (home as before)
};

// Fixes the home extent at 10 to 100, the last two values, so that a case states only what a
// button can move. The axis bounds and the point numbers are passed separately because both pairs
// must move together.
RangeView view(double min, double max, int first, int last) { return {min, max, first, last, 10, 100}; }


} // namespace

namespace vd {
// GoogleTest finds this printer through the argument's namespace, so it has to stand in vd beside
// RangeView. The home bounds are not printed.
void PrintTo(const RangeView& v, std::ostream* os)
{
    *os << "[" << v.xMin << ", " << v.xMax << "] first " << v.first << " last " << v.last;
}
} // namespace vd

// Codes 1 to 6 act on the left side and 7 to 12 on the right; odd codes step by 1, even ones by a
// set size. Widening and narrowing clamp the moving bound: 47 + 4 would pass 50, so it stops at
// 49. Scrolling shortens the whole shift instead: 13 to 43 moved left by 5 would start at 8, so it
// moves by 3 to 10 to 40 and keeps its span of 30.
TEST(RangeSteps, every_button_steps_within_its_bound_and_clamps_beyond_it)
{
    // Home extent 10 to 100; E = 3, K = 4, S = 5.
    const std::vector<StepCase> cases = {
        {"widen left by 1 onto the home min", 1, view(11, 50, 11, 50), true, view(10, 50, 10, 50)},
        {"widen left by 1 at the home min", 1, view(10, 50, 10, 50), false, view(10, 50, 10, 50)},
        {"widen left by E", 2, view(20, 50, 20, 50), true, view(17, 50, 17, 50)},
        {"widen left by E clamps to home min", 2, view(12, 50, 12, 50), true, view(10, 50, 10, 50)},
        {"narrow left by 1", 3, view(20, 50, 20, 50), true, view(21, 50, 21, 50)},
        {"narrow left by 1 stops one apart", 3, view(49, 50, 49, 50), false, view(49, 50, 49, 50)},
        {"narrow left by K", 4, view(20, 50, 20, 50), true, view(24, 50, 24, 50)},
        {"narrow left by K clamps one apart", 4, view(47, 50, 47, 50), true, view(49, 50, 49, 50)},
        {"scroll left by 1", 5, view(20, 50, 20, 50), true, view(19, 49, 19, 49)},
        {"scroll left by 1 at home min", 5, view(10, 50, 10, 50), false, view(10, 50, 10, 50)},
        {"scroll left by S", 6, view(20, 50, 20, 50), true, view(15, 45, 15, 45)},
        {"scroll left by S lands on home min, span kept", 6, view(13, 43, 13, 43), true, view(10, 40, 10, 40)},
        {"widen right by 1 onto home max", 7, view(20, 99, 20, 99), true, view(20, 100, 20, 100)},
        {"widen right by 1 at home max", 7, view(20, 100, 20, 100), false, view(20, 100, 20, 100)},
        {"widen right by E", 8, view(20, 90, 20, 90), true, view(20, 93, 20, 93)},
        {"widen right by E clamps when 3 below", 8, view(20, 98, 20, 98), true, view(20, 100, 20, 100)},
        {"narrow right by 1", 9, view(20, 50, 20, 50), true, view(20, 49, 20, 49)},
        {"narrow right by 1 stops one apart", 9, view(20, 21, 20, 21), false, view(20, 21, 20, 21)},
        {"narrow right by K", 10, view(20, 50, 20, 50), true, view(20, 46, 20, 46)},
        {"narrow right by K clamps one apart", 10, view(20, 23, 20, 23), true, view(20, 21, 20, 21)},
        {"scroll right by 1", 11, view(20, 50, 20, 50), true, view(21, 51, 21, 51)},
        {"scroll right by 1 at home max", 11, view(20, 100, 20, 100), false, view(20, 100, 20, 100)},
        {"scroll right by S", 12, view(20, 50, 20, 50), true, view(25, 55, 25, 55)},
        {"scroll right by S lands on home max, span kept", 12, view(68, 98, 68, 98), true, view(70, 100, 70, 100)},
        {"no such button", 13, view(20, 50, 20, 50), false, view(20, 50, 20, 50)},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The sizes are given in the order E, K, S: widen, narrow, scroll.
        const RangeStep step = vd::rangeStep(c.code, c.before, {3, 4, 5});
        // The flag is checked apart from the view, since a press at the bound must also report
        // that nothing moved.
        EXPECT_EQ(step.changed, c.changed);
        EXPECT_EQ(step.view, c.after);
    }
}

TEST(RangeSteps, narrowing_from_both_sides_ends_one_point_apart)
{
    for (const int code : {3, 4, 9, 10}) {
        RangeView v = view(20, 50, 20, 50);
        // From a span of 30, single steps need 29 presses and steps of 5 need 6, the last one
        // clamped. The presses left over show that the view then stays put.
        for (int press = 0; press < 40; ++press)
            v = vd::rangeStep(code, v, {5, 5, 5}).view;
        EXPECT_EQ(v.last - v.first, 1) << "button " << code;
        EXPECT_EQ(v.xMax - v.xMin, 1) << "button " << code;
    }
}

// Whatever step sizes reach the buttons (-10 from a damaged store, 0, the
// 16-bit maximum), every button keeps the view inside its home extent and
// the first point below the last, pressed again and again.
TEST(RangeSteps, any_step_size_keeps_the_view_inside_its_home_extent)
{
    // The extremes take the sums outside 16 bits: 50 + 32767 is 32817, and -32768 has no positive
    // counterpart there.
    for (const std::int32_t size : {-32768, -10, 0, 1, 32767}) {
        for (int code = 1; code <= 12; ++code) {
            RangeView current = view(20, 50, 20, 50);
            for (int press = 0; press < 40; ++press) {
                const RangeStep step = vd::rangeStep(code, current, {size, size, size});
                // Each result is the next press's input, so a small error would build up. The
                // checks run after every press, and the first failure ends the test, before a
                // broken view is fed back in.
                current = step.view;
                ASSERT_GE(current.first, current.homeMin) << "size " << size << " button " << code;
                ASSERT_LE(current.last, current.homeMax) << "size " << size << " button " << code;
                ASSERT_LT(current.first, current.last) << "size " << size << " button " << code;
                // The axis bounds are compared only with each other here; the home extent is
                // checked through the point numbers.
                ASSERT_LT(current.xMin, current.xMax) << "size " << size << " button " << code;
            }
        }
    }
}
