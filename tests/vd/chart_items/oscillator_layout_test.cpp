// The layout of the oscillator view: placement by the panes in use, and the
// plot-area margins by the bottom pane.
#include "tests/vd/chart_items/chart_panes.h"

#include "platform/chart/chart_control.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/chart_items/oscillator_layout.h"
#include "vd/charting/chart_surface.h"

namespace oscillator_layout_test {
using namespace vd;

namespace {
// A view of 9000 x 6450 twips with 240-twip panels: S = 450, u = 666.67 -> 667.
OscillatorLayoutInput view(std::array<bool, 4> used, bool priceItems)
{
    // The unit comes from the height left after S, split in nine: (6450 - 450) / 9 = 666.67,
    // rounded to 667.
    OscillatorLayoutInput input;
    input.viewWidth = 9000;
    input.viewHeight = 6450;
    input.panelWidth = 240;
    input.used = used;
    // Counted from the flags so that the two inputs cannot disagree.
    input.usedCount = static_cast<int>(std::count(used.begin(), used.end(), true));
    input.priceItems = priceItems;
    return input;
}

// An empty priceHeight means that pane 4 is not placed at all, which differs from being placed and
// left hidden.
struct Expected {
    std::array<bool, 4> used;
    bool priceItems;
    std::optional<double> priceHeight;
    std::vector<std::pair<double, double>> oscillators; // top, height of the used panes in index order
};
} // namespace

TEST(OscillatorLayout, panes_share_the_height_by_how_many_are_used)
{
    const double u = 667, s = 450;
    // A pane's height is expected as asked for, but the pane below it usually starts at the height
    // reported back for 15 twips per pixel. The exceptions are a lone oscillator under pane 4, at
    // 7u, and the fourth of four, at 8u.
    const auto reported = [](double h) { return reportedHeight(h, 15); };
    const double r6 = reported(1.5 * u), r4 = reported(4 * u), r166 = reported(1.66 * u), r1 = reported(u);
    const double r45 = reported(4.5 * u), r3 = reported(3 * u), r225 = reported(2.25 * u);
    // The heights share nine units, and the lowest oscillator gets S on top for the dates. Under
    // pane 4, two oscillators make 6 + 1.5 + 1.5 = 9. Without pane 4 the nine are split evenly:
    // 4.5, 3 or 2.25 each.
    const std::vector<Expected> cases = {
        {{false, false, false, false}, true, 6450, {}},
        {{false, false, false, false}, false, 6450, {}}, // placed, left hidden
        {{false, false, false, true}, true, 7 * u, {{7 * u, 2 * u + s}}},
        {{false, false, false, true}, false, std::nullopt, {{0, 9 * u + s}}},
        {{true, false, true, false}, true, 6 * u, {{reported(6 * u), 1.5 * u}, {reported(6 * u) + r6, 1.5 * u + s}}},
        {{true, true, false, false}, false, std::nullopt, {{0, 4.5 * u}, {r45, 4.5 * u + s}}},
        {{true, true, true, false}, true, 4 * u,
         {{r4, 1.66 * u}, {r4 + r166, 1.66 * u}, {std::round(r4 + 2 * r166), 1.66 * u + s}}},
        {{false, true, true, true}, false, std::nullopt, {{0, 3 * u}, {r3, 3 * u}, {2 * r3, 3 * u + s}}},
        {{true, true, true, true}, true, 5 * u,
         {{reported(5 * u), u}, {reported(5 * u) + r1, u}, {reported(5 * u) + 2 * r1, u}, {8 * u, u + s}}},
        {{true, true, true, true}, false, std::nullopt,
         {{0, 2.25 * u}, {r225, 2.25 * u}, {2 * r225, 2.25 * u}, {3 * r225, 2.25 * u + s}}},
    };
    for (const Expected& c : cases) {
        const OscillatorLayout layout = oscillatorLayout(view(c.used, c.priceItems));
        EXPECT_EQ(layout.unit, u);
        ASSERT_EQ(layout.pricePane.has_value(), c.priceHeight.has_value()) << c.oscillators.size();
        if (c.priceHeight) {
            EXPECT_EQ(layout.pricePane->top, 0);
            EXPECT_DOUBLE_EQ(layout.pricePane->height, *c.priceHeight);
            // One panel width is kept free on each side: 240 on the left, and 9000 - 2 x 240 =
            // 8520 for the chart.
            EXPECT_EQ(layout.pricePane->left, 240);
            EXPECT_EQ(layout.pricePane->width, 9000 - 480);
        }
        // Counts used panes only, because the expected list skips the free ones: with panes 0 and
        // 2 in use, pane 2 is compared with entry 1.
        std::size_t next = 0;
        for (std::size_t pane = 0; pane < 4; ++pane) {
            ASSERT_EQ(layout.oscillators[pane].has_value(), c.used[pane]) << pane;
            if (!c.used[pane])
                continue;
            EXPECT_DOUBLE_EQ(layout.oscillators[pane]->top, c.oscillators.at(next).first) << pane;
            EXPECT_DOUBLE_EQ(layout.oscillators[pane]->height, c.oscillators.at(next).second) << pane;
            ++next;
        }
    }
    // Three panes under pane 4 leave about 0.02u empty at the bottom.
    const OscillatorLayout three = oscillatorLayout(view({true, true, true, false}, true));
    // Three times 1.66 is 4.98, which with pane 4's 4 units makes 8.98 of the nine. The missing
    // 0.02 x 667 is about 13 twips, and the tolerance of 15 allows for one pixel of rounding.
    EXPECT_NEAR(6450 - (three.oscillators[2]->top + three.oscillators[2]->height), 0.02 * u, 15);
    // The X axis of pane 4: shown alone, hidden over one pane, left as it is otherwise.
    EXPECT_EQ(oscillatorLayout(view({}, true)).priceXAxisShown, true);
    EXPECT_EQ(oscillatorLayout(view({true, false, false, false}, true)).priceXAxisShown, false);
    EXPECT_FALSE(oscillatorLayout(view({true, true, false, false}, true)).priceXAxisShown.has_value());
}

class OscillatorView : public ChartPanes {
protected:
    // Oscillator panes 0 and 2 in use (pane 1 freed), pane 4 holding items.
    static void useSlotsOneAndThreeUnderPriceItems()
    {
        // Sets the shared state directly instead of drawing items, so the three pane fields must
        // be kept consistent by hand: two flags, a count of 2, and the last used pane as label
        // pane.
        auto& panes = chartItems().OscillatorPanes;
        panes.Used = {true, false, true, false};
        panes.UsedCount = 2;
        panes.LabelPane = 2;
        chartItems().OscViewHasPriceItems = true;
    }
};

TEST_F(OscillatorView, margins_give_the_bottom_pane_room_for_the_dates)
{
    useSlotsOneAndThreeUnderPriceItems();
    // A marker value: pane 3 lies after the label pane, so its margin must come through unchanged.
    // Pane 1 is free too but lies before the label pane, and gets the same margins as pane 0.
    oscillator(3).setPlotAreaBottom(7);
    modOscillators::OSCILLATOR_FixInteriors();
    for (int pane : {0, 1}) {
        EXPECT_EQ(oscillator(pane).plotMarginsAsSet().top, 15) << pane;
        EXPECT_EQ(oscillator(pane).plotMarginsAsSet().right, 5) << pane;
        EXPECT_EQ(oscillator(pane).plotMarginsAsSet().bottom, 1) << pane;
    }
    EXPECT_EQ(oscillator(2).plotMarginsAsSet().bottom, 30);
    EXPECT_EQ(oscillator(3).plotMarginsAsSet().bottom, 7);
    EXPECT_EQ(chart(4).plotMarginsAsSet().bottom, 1);
    EXPECT_EQ(chart(4).plotMarginsAsSet().right, 5);

    // Frees the oscillator panes but leaves the price items flag set, so pane 4 becomes the bottom
    // pane and takes the 30 pixel margin.
    chartItems().OscillatorPanes = {};
    modOscillators::OSCILLATOR_FixInteriors();
    EXPECT_EQ(chart(4).plotMarginsAsSet().bottom, 30);
}

TEST_F(OscillatorView, laying_out_shows_the_used_panes_and_sizes_their_chart_areas)
{
    useSlotsOneAndThreeUnderPriceItems();
    modOscillators::OSCILLATOR_ModifyControls();
    EXPECT_FALSE(window().C(4).isHidden());
    EXPECT_FALSE(window().cOsc(0).isHidden());
    EXPECT_TRUE(window().cOsc(1).isHidden());
    EXPECT_FALSE(window().cOsc(2).isHidden());
    // 400 pixels high: S = 30 pixels, u = 617 twips. Pane 4 takes 6u (247
    // pixels), pane 0 1.5u (62) under it, pane 2 1.5u + S (92) under that.
    EXPECT_EQ(window().C(4).height(), 247);
    // In twips the view is 400 x 15 = 6000 high, so u = (6000 - 450) / 9 = 616.67, rounded to 617.
    // Pane 4 gets 6 x 617 = 3702 twips, or 246.8 pixels, which gives 247, and pane 0 starts right
    // there.
    EXPECT_EQ(window().cOsc(0).y(), 247);
    EXPECT_EQ(window().cOsc(2).y(), 247 + 62);
    EXPECT_EQ(window().cOsc(2).height(), 92);
    // The chart area is a size of its own inside the control and has to follow when the control is
    // resized.
    EXPECT_EQ(oscillator(2).chartAreaHeight(), window().cOsc(2).height());
    EXPECT_EQ(oscillator(2).plotAreaLeft(), 35);
    EXPECT_FALSE(chart(4).isBatched());
}
} // namespace oscillator_layout_test
