// Shared pieces of the chart drawing: pens for line patterns and the colours
// derived from the backgrounds the callers choose, so that grid lines, frames
// and text read well on the white, the grey and the lavender backgrounds.
#pragma once

#include <QColor>
#include <QPen>

namespace platform::chart {

QPen patternedPen(const QColor& colour, double width, int linePattern);

// Dark text on light backgrounds, light text on dark ones.
QColor textColourOn(const QColor& background);
// A grid line a shade away from the background.
QColor gridColourOn(const QColor& background);
// The frame of the plot area and the axis ticks.
QColor frameColourOn(const QColor& background);
// A colour between `from` and `to` (0 gives `from`).
QColor blended(const QColor& from, const QColor& to, double amount);

} // namespace platform::chart
