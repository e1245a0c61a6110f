// Draws the series of one chart group inside the plot area, at the
// resolution of the screen: where more points fall on one pixel column than
// can be told apart, the column shows their combined extent (a line keeps
// its first, lowest, highest and last value; bars their tallest; candles and
// high-low-open-close bars their whole range), so thousands of points stay
// legible and cheap to draw.
#pragma once

#include <QColor>

class QPainter;

namespace platform::chart {

class AxisScale;
class ChartGroup;
class ChartLayout;

void paintLineGroup(QPainter& painter, const ChartLayout& layout, const ChartGroup& group, const AxisScale& yScale);
void paintBarGroup(QPainter& painter, const ChartLayout& layout, const ChartGroup& group, const AxisScale& yScale);
// Candles (type 8) or high-low-open-close bars (type 7); `hollowFill` fills
// the bodies of candles that closed at or above their open.
void paintItemGroup(QPainter& painter, const ChartLayout& layout, const ChartGroup& group, const AxisScale& yScale,
                    const QColor& hollowFill);

} // namespace platform::chart
