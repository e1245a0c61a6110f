/*
 * Works out where the charting window's elements lie, as plain arithmetic on a given width and
 * height with no state kept. Positions and sizes are in twips; only the chart area is also given
 * in pixels. The design bar, the panes and the lists are placed within the window, while the bar's
 * parts and a pane's panels are placed relative to their own container.
 */
#include "vd/charting/chart_window_geometry.h"

#include "platform/ui/twips.h"

#include <cmath>

namespace vd::chart_geometry {

namespace {

constexpr double B = kDesignBarWidth;

// The height of a pane or list in a layout of two rows, and the widths of a
// pane and of a design list in a layout of two columns.
double rowHeight(double H) { return (H - 720) / 2; }
double paneColumnWidth(double W) { return (W - 720) / 2; }
// 960 is four gaps of 240: before the design bar, after it, between the two lists and at the right
// edge.
double listColumnWidth(double W) { return (W - B - 960) / 2; }

Placed frame(int index, TwipRect rect) { return {QStringLiteral("picC"), index, rect}; }
Placed list(int index, TwipRect rect) { return {QStringLiteral("D"), index, rect}; }

int toPixels(double twips, double twipsPerPixel) { return static_cast<int>(std::nearbyint(twips / twipsPerPixel)); }

// The panels at the bottom corners and around the left middle of an area.
void placePanels(PaneInterior& interior, double width, double height)
{
    interior.left = {0, height - kRangePanelHeight, kRangePanelWidth, kRangePanelHeight};
    interior.right = {width - kRangePanelWidth, height - kRangePanelHeight, kRangePanelWidth, kRangePanelHeight};
    // The two Y-axis panels sit 0.75 of a panel height above and below the centred position, which
    // leaves half a panel height free between them.
    interior.yMax = {0, (height - kAxisPanelHeight) / 2 - 0.75 * kAxisPanelHeight, kRangePanelWidth, kAxisPanelHeight};
    interior.yMin = {0, (height - kAxisPanelHeight) / 2 + 0.75 * kAxisPanelHeight, kRangePanelWidth, kAxisPanelHeight};
}

} // namespace

DesignBar designBar(double H)
{
    DesignBar parts;
    parts.bar = {kMargin, kMargin, B, H - 480};
    // The two palettes share equally what the fixed parts leave, so the second one ends exactly
    // where the trash begins.
    const double palette = (parts.bar.height - kPaletteTop - kOscHeaderHeight - kTrashHeight) / 2;
    parts.indicators = {0, kPaletteTop, B, palette};
    parts.oscHeader = {0, kPaletteTop + palette, B, kOscHeaderHeight};
    parts.oscillators = {0, kPaletteTop + palette + kOscHeaderHeight, B, palette};
    parts.trash = {0, parts.bar.height - kTrashHeight, B, kTrashHeight};
    return parts;
}

std::vector<Placed> styleRects(int style, double W, double H)
{
    const double h = rowHeight(H);
    const double w = paneColumnWidth(W);
    const double v = listColumnWidth(W);
    const double fullPane = W - 480;
    const double fullList = W - B - 720;
    // Top gap, upper row and middle gap: 240 + h + 240. The lower row then ends 240 above the
    // bottom.
    const double lowerTop = h + 480;
    switch (style) {
    case 0:
        return {frame(0, {240, 240, fullPane, H - 480}), list(0, {B + 480, 240, fullList, H - 480})};
    case 1:
        // Panes start at the left edge but lists only right of the design bar, so a pane and its
        // list overlap.
        return {frame(0, {240, 240, fullPane, h}), list(0, {B + 480, 240, fullList, h}),
                frame(1, {240, lowerTop, fullPane, h}), list(1, {B + 480, lowerTop, fullList, h})};
    case 2:
        return {frame(0, {240, 240, w, h}),           list(0, {B + 480, 240, v, h}),
                frame(1, {w + 480, 240, w, h}),       list(1, {B + v + 720, 240, v, h}),
                frame(2, {240, lowerTop, fullPane, h}), list(2, {B + 480, lowerTop, fullList, h})};
    case 3:
        return {frame(0, {240, 240, w, h}),           list(0, {B + 480, 240, v, h}),
                frame(1, {w + 480, 240, w, h}),       list(1, {B + v + 720, 240, v, h}),
                frame(2, {240, lowerTop, w, h}),      list(2, {B + 480, lowerTop, v, h}),
                list(3, {B + v + 720, lowerTop, v, h}), frame(3, {w + 480, lowerTop, w, h})};
    // Any style other than 0 to 3 gives the oscillator view. Index -1 marks an element that is not
    // part of an array.
    default: {
        // With H = 7920 a third is 2400: the list runs from 240 to 5040 and the slots from 5280 to
        // 7680.
        const double third = (H - 720) / 3;
        return {{QStringLiteral("picOscView"), -1, {240, 240, fullPane, H - 480}},
                list(4, {B + 480, 240, fullList, third * 2}),
                {QStringLiteral("OscBtmDgn"), -1, {B + 480, third * 2 + 480, fullList, third}}};
    }
    }
}

PaneInterior paneInterior(double frameWidth, double frameHeight)
{
    PaneInterior interior;
    interior.chart = {kRangePanelWidth, 0, frameWidth - 2 * kRangePanelWidth, frameHeight};
    interior.chartArea = QSize(toPixels(interior.chart.width, platform::ui::kTwipsPerPixel),
                               toPixels(interior.chart.height, platform::ui::kTwipsPerPixel));
    placePanels(interior, frameWidth, frameHeight);
    return interior;
}

PaneInterior oscillatorViewPanels(double viewWidth, double viewHeight)
{
    // Only the four panel rectangles are set here; chart and chartArea are left as PaneInterior
    // initialises them.
    PaneInterior interior;
    placePanels(interior, viewWidth, viewHeight);
    return interior;
}

} // namespace vd::chart_geometry
