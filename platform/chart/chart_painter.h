// Draws a chart model with QPainter onto any paint device: the control's
// widget, or an image for a benchmark or a picture file.
#pragma once

class QPainter;

namespace platform::chart {

class ChartModel;

// Draws the whole control area (model.controlSize()) with its top-left
// corner at the painter's origin.
void paintChart(QPainter& painter, const ChartModel& model);

} // namespace platform::chart
