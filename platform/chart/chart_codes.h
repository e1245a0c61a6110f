// The codes through which callers talk to the chart control: chart types,
// the hole value, series display states, pick regions, line patterns, point
// symbols, label attachment, anchors and borders. Where the program passes a
// fixed number (chart type 8, anchor 18, border 4, ...) the number is the
// one defined here.
#pragma once

#include <cmath>

namespace platform::chart {

// A point that was never given a value reads as this value and is not drawn.
inline constexpr double kHoleValue = 1e308;

// Extremes reported when an axis has no data at all.
inline constexpr double kNoData = kHoleValue;

// Chart types of a chart group.
namespace ChartType {
inline constexpr int Line = 1;
inline constexpr int Bar = 2;           // volume bars, histograms
inline constexpr int Pie = 3;           // one slice per series (value at point 1)
inline constexpr int Free = 5;          // an unused group: draws nothing
inline constexpr int HiLoOpenClose = 7; // four series per item: high, low, open, close
inline constexpr int Candle = 8;        // the same four series drawn as candlesticks
} // namespace ChartType

// Data layout of a chart group: with Array all series share one number of
// points (setting it for one series sets it for all); with General each
// series keeps its own.
namespace DataLayout {
inline constexpr int Array = 1;
inline constexpr int General = 2;
} // namespace DataLayout

// Series display state: Hidden series are not drawn, not picked and not
// counted in the axes' data extents. Every other value shows the series.
namespace DisplayState {
inline constexpr int Shown = 1;
inline constexpr int Hidden = 3;
} // namespace DisplayState

// Where a pixel lies, as reported by the picks.
namespace Region {
inline constexpr int PlotArea = -100;
inline constexpr int ChartArea = -101; // inside the chart area, outside the plot area
inline constexpr int Outside = -102;   // outside the chart area
} // namespace Region

// Line patterns of styles and markers.
namespace LinePattern {
inline constexpr int None = 1;
inline constexpr int Solid = 2;
inline constexpr int LongDash = 3;
inline constexpr int Dotted = 4;
inline constexpr int ShortDash = 5;
inline constexpr int LongShortDash = 6;
inline constexpr int DashDot = 7;
} // namespace LinePattern

// Symbol drawn at every point of a line series.
namespace SymbolShape {
inline constexpr int None = 1;
inline constexpr int Dot = 2;
inline constexpr int Box = 3;
inline constexpr int Triangle = 4;
inline constexpr int Diamond = 5;
inline constexpr int Cross = 6;
} // namespace SymbolShape

// How a chart label is placed.
namespace AttachMethod {
inline constexpr int Coordinates = 0; // AttachCoord, pixels relative to the control
inline constexpr int DataPoint = 2;   // AttachDataIndex: chart group, series, point
} // namespace AttachMethod

// Anchor of a chart label: on which side of its attachment point the label
// stands, as a sum of flags (18 = above and to the left; 33 = below and to
// the right). Without a vertical or horizontal flag the label is centred on
// the point in that direction. Auto puts a pie label outside its slice and
// any other label above and to the right of its point.
namespace Anchor {
inline constexpr int Below = 1;
inline constexpr int Above = 2;
inline constexpr int Left = 16;
inline constexpr int Right = 32;
inline constexpr int Auto = 256;
} // namespace Anchor

// Border type of a chart label; every other type draws a plain frame.
namespace BorderType {
inline constexpr int None = 0;
inline constexpr int Shadow = 3; // a frame with a soft drop shadow
inline constexpr int Plain = 4;
} // namespace BorderType

// Pie slice order.
namespace PieOrder {
inline constexpr int AsAdded = 1;
inline constexpr int Descending = 2; // largest slice first, clockwise from twelve o'clock
inline constexpr int Ascending = 3;
} // namespace PieOrder

// Annotation of an axis (its first code setting): ValueLabels shows only the
// value labels added to the axis; any other value shows the axis values
// when the axis has no value labels.
namespace Annotation {
inline constexpr int Values = 0;
inline constexpr int ValueLabels = 2;
} // namespace Annotation

// Mouse buttons and shift state of the control's mouse events.
namespace MouseButton {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 4;
} // namespace MouseButton
namespace ShiftState {
inline constexpr int Shift = 1;
inline constexpr int Control = 2;
inline constexpr int Alt = 4;
} // namespace ShiftState

// True when `value` is a real value: not the hole value and finite.
inline bool isValue(double value)
{
    return value != kHoleValue && std::isfinite(value);
}

} // namespace platform::chart
