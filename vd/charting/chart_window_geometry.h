// Where the charting window's elements stand, as plain functions of the
// window's width W and height H in twips (15 twips per pixel): the design bar
// column with its palettes, the pane frames and design lists of each layout
// style, the interior of a pane frame and the oscillator view's button
// panels. Only the chart area of a chart control is sized in pixels.
#pragma once

#include "platform/ui/twips.h"

#include <QSize>
#include <QString>

#include <vector>

namespace vd::chart_geometry {

using TwipRect = platform::ui::TwipRect;

// B: wide enough for the longest palette name (with its picture, margins and
// the room a scroll bar takes) in the program's 8-point control font.
inline constexpr double kDesignBarWidth = 2010;
// The design bar's pictures span it.
inline constexpr int kDesignBarPixels = static_cast<int>(kDesignBarWidth) / platform::ui::kTwipsPerPixel;
inline constexpr double kMargin = 240;             // around and between panes
inline constexpr double kHeaderHeight = 1095;      // picDesignModeToolbar
inline constexpr double kPaletteTop = 1080;        // lstIndicators
inline constexpr double kOscHeaderHeight = 390;    // picOscillator
inline constexpr double kTrashHeight = 615;        // picTrash
inline constexpr double kRangePanelWidth = 240;    // picCControlLeft / Right
inline constexpr double kRangePanelHeight = 1470;
inline constexpr double kAxisPanelHeight = 450;    // picCYAxisMaxCtrl / MinCtrl

// The design bar and its parts; the parts relative to the bar.
struct DesignBar {
    TwipRect bar;
    TwipRect indicators;
    TwipRect oscHeader;
    TwipRect oscillators;
    TwipRect trash;
};
DesignBar designBar(double H);

// One placed element of a layout style: "picC" (pane frame), "D" (design
// list), "picOscView" or "OscBtmDgn", with its index (-1 for none).
struct Placed {
    QString name;
    int index = -1;
    TwipRect rect;
    bool operator==(const Placed&) const = default;
};
// The elements of style 0 to 3 (any other style is the oscillator layout),
// in the order the layout places them.
std::vector<Placed> styleRects(int style, double W, double H);

// The inside of a pane frame of the given size: the chart control, its
// chart area in pixels and the four button panels, relative to the frame.
struct PaneInterior {
    TwipRect chart;
    QSize chartArea;
    TwipRect left;
    TwipRect right;
    TwipRect yMax;
    TwipRect yMin;
};
PaneInterior paneInterior(double frameWidth, double frameHeight);

// The four button panels of the oscillator view's price pane, relative to a
// view of the given size (the chart control itself is laid out with the
// oscillator panes).
PaneInterior oscillatorViewPanels(double viewWidth, double viewHeight);

} // namespace vd::chart_geometry
