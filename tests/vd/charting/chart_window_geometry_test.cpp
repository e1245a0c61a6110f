// The charting window's rectangles as functions of its size: each layout
// style, the design bar column and the interior of a pane.
#include "vd/charting/chart_window_geometry.h"

#include <gtest/gtest.h>

namespace vd::chart_geometry {
void PrintTo(const Placed& p, std::ostream* os)
{
    *os << p.name.toStdString() << "(" << p.index << ") " << p.rect.left << "," << p.rect.top << " " << p.rect.width
        << "x" << p.rect.height;
}
} // namespace vd::chart_geometry

namespace chart_window_geometry_test {
using namespace vd::chart_geometry;

namespace {

struct StyleCase {
    int style;
    double W, H;
    std::vector<Placed> expected;
};

Placed frame(int i, TwipRect r) { return {QStringLiteral("picC"), i, r}; }
Placed list(int i, TwipRect r) { return {QStringLiteral("D"), i, r}; }


} // namespace

TEST(ChartWindowGeometry, every_style_places_its_elements_for_the_window_size)
{
    // W 15360 x H 9795 (a 1024-pixel screen less the toolbars), and a narrower
    // window (the quick-reference pane shown): heights stay, widths shrink.
    // h = (H - 720) / 2, w = (W - 720) / 2, v = (W - 2010 - 960) / 2.
    const std::vector<StyleCase> cases = {
        {0, 15360, 9795, {frame(0, {240, 240, 14880, 9315}), list(0, {2490, 240, 12630, 9315})}},
        {1, 15360, 9795,
         {frame(0, {240, 240, 14880, 4537.5}), list(0, {2490, 240, 12630, 4537.5}),
          frame(1, {240, 5017.5, 14880, 4537.5}), list(1, {2490, 5017.5, 12630, 4537.5})}},
        {2, 15360, 9795,
         {frame(0, {240, 240, 7320, 4537.5}), list(0, {2490, 240, 6195, 4537.5}),
          frame(1, {7800, 240, 7320, 4537.5}), list(1, {8925, 240, 6195, 4537.5}),
          frame(2, {240, 5017.5, 14880, 4537.5}), list(2, {2490, 5017.5, 12630, 4537.5})}},
        {2, 12345, 9795,
         {frame(0, {240, 240, 5812.5, 4537.5}), list(0, {2490, 240, 4687.5, 4537.5}),
          frame(1, {6292.5, 240, 5812.5, 4537.5}), list(1, {7417.5, 240, 4687.5, 4537.5}),
          frame(2, {240, 5017.5, 11865, 4537.5}), list(2, {2490, 5017.5, 9615, 4537.5})}},
        {3, 15360, 9795,
         {frame(0, {240, 240, 7320, 4537.5}), list(0, {2490, 240, 6195, 4537.5}),
          frame(1, {7800, 240, 7320, 4537.5}), list(1, {8925, 240, 6195, 4537.5}),
          frame(2, {240, 5017.5, 7320, 4537.5}), list(2, {2490, 5017.5, 6195, 4537.5}),
          list(3, {8925, 5017.5, 6195, 4537.5}), frame(3, {7800, 5017.5, 7320, 4537.5})}},
        {4, 15360, 9795,
         {{QStringLiteral("picOscView"), -1, {240, 240, 14880, 9315}},
          list(4, {2490, 240, 12630, 6050}),
          {QStringLiteral("OscBtmDgn"), -1, {2490, 6530, 12630, 3025}}}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.W << " x " << c.H);
        EXPECT_EQ(styleRects(c.style, c.W, c.H), c.expected);
    }
    // Any other style is the oscillator layout.
    EXPECT_EQ(styleRects(7, 15360, 9795), cases.back().expected);
}

TEST(ChartWindowGeometry, both_palettes_are_equal_and_the_oscillator_palette_ends_at_the_trash)
{
    for (const double H : {9795.0, 6000.0, 2565.0}) {
        const DesignBar bar = designBar(H);
        EXPECT_EQ(bar.bar, (TwipRect{240, 240, 2010, H - 480}));
        EXPECT_EQ(bar.indicators.height, bar.oscillators.height);
        EXPECT_EQ(bar.indicators.height, (H - 2565) / 2);
        EXPECT_EQ(bar.oscHeader.top, bar.indicators.top + bar.indicators.height);
        EXPECT_EQ(bar.oscillators.top + bar.oscillators.height, bar.trash.top);
        EXPECT_EQ(bar.trash.top + bar.trash.height, bar.bar.height);
    }
}

TEST(ChartWindowGeometry, a_pane_interior_has_its_panels_in_the_corners_and_the_middle)
{
    const PaneInterior inside = paneInterior(7320, 2775);
    EXPECT_EQ(inside.chart, (TwipRect{240, 0, 6840, 2775}));
    EXPECT_EQ(inside.yMax.top, 825);
    EXPECT_EQ(inside.yMin.top, 1500);
    EXPECT_EQ(inside.left, (TwipRect{0, 1305, 240, 1470}));
    EXPECT_EQ(inside.right, (TwipRect{7080, 1305, 240, 1470}));
    EXPECT_EQ(inside.chartArea, QSize(456, 185));
    // Halves of a pixel go to the even pixel: 7.5 pixels become 8, 8.5 become 8.
    EXPECT_EQ(paneInterior(480 + 112.5, 127.5).chartArea, QSize(8, 8));
    // The oscillator view's panels sit the same way inside the view.
    const PaneInterior view = oscillatorViewPanels(9000, 6000);
    EXPECT_EQ(view.left, (TwipRect{0, 4530, 240, 1470}));
    EXPECT_EQ(view.right, (TwipRect{8760, 4530, 240, 1470}));
    EXPECT_EQ(view.yMax.top, 2437.5);
    EXPECT_EQ(view.yMin.top, 3112.5);
}
} // namespace chart_window_geometry_test
