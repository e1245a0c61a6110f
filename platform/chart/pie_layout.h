// The pie of a chart whose group has the pie type: one slice per shown
// series with a positive value at point 1, the slices below the chart's
// "Other" threshold gathered into one "Other" slice (series 0), ordered by
// the pie sort order, clockwise from twelve o'clock, and a radius that
// leaves room around the pie for the slice labels.
#pragma once

#include "platform/chart/chart_layout.h"

namespace platform::chart {

class ChartModel;

// The colour of the "Other" slice, which the program leaves to the chart.
QColor otherSliceColour();

// `layout` supplies the plot area; its pie and labels are not read.
PieLayout layOutPie(const ChartModel& model, const ChartLayout& layout);

} // namespace platform::chart
