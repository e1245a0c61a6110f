// Where the chart labels go. A label at coordinates stands by its anchor
// around that pixel; a label attached to a data point stands by its anchor
// at its offset from the point, turns to the other side where it would
// leave the plot area, and moves up or down out of the way of the labels
// placed before it. A pie label stands outside its slice, joined to it by
// a leader line, and the labels on each side of the pie keep apart. A label
// whose text is wider than the chart is broken into lines that fit it.
#pragma once

#include "platform/chart/chart_layout.h"

#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <limits>
#include <vector>

namespace platform::chart {

class ChartLabel;
class ChartModel;

// Horizontal part of a pie label's leader line, in pixels.
inline constexpr double kPieLeaderLength = 8.0;
// Room between a label's frame and its text.
inline constexpr double kLabelPaddingX = 4.0;
inline constexpr double kLabelPaddingY = 2.0;

// The label's text as drawn: its own lines, each broken at spaces (a word
// too long on its own anywhere) where its box would be wider than `widest`.
QStringList labelLines(const ChartLabel& label, double widest = std::numeric_limits<double>::infinity());
// The box that holds `lines` in the label's font, with padding and frame.
QSizeF labelBoxSize(const ChartLabel& label, const QStringList& lines);
// The width of the label's frame; 0 without one.
double labelBorderWidth(const ChartLabel& label);
// Where the label's text starts, from the top left of its box.
QPointF labelTextOffset(const ChartLabel& label);

// `layout` supplies the areas, the axes and the pie; its labels are not read.
std::vector<PlacedLabel> placeLabels(const ChartModel& model, const ChartLayout& layout);

} // namespace platform::chart
