// One style of a chart group: style k draws series k (for high-low-open-close
// and candle groups, item k is drawn with style 4k - 3, the first of its four).
//
// A style keeps two colours apart: the line colour, which the close-price
// item and the user's recolouring set, and the fill colour, through which
// the other items, the performance chart and the pie slices are coloured.
// A series is drawn in its line colour once that is set, else in its fill
// colour, else in a default colour of its position.
#pragma once

#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_colour.h"

#include <optional>

namespace platform::chart {

class ChartChangeTracker;

class ChartStyle {
public:
    explicit ChartStyle(ChartChangeTracker* changes) : m_changes(changes) {}

    std::optional<RgbValue> lineColour() const { return m_lineColour; }
    void setLineColour(RgbValue colour);
    std::optional<RgbValue> fillColour() const { return m_fillColour; }
    void setFillColour(RgbValue colour);

    int linePattern() const { return m_linePattern; }
    void setLinePattern(int pattern);
    int symbolShape() const { return m_symbolShape; }
    void setSymbolShape(int shape);

    // The colour the series of this style is drawn in; `position` (from 1)
    // chooses the default colour when the style names none.
    QColor drawnColour(int position) const;

private:
    ChartChangeTracker* m_changes;
    std::optional<RgbValue> m_lineColour;
    std::optional<RgbValue> m_fillColour;
    int m_linePattern = LinePattern::Solid;
    int m_symbolShape = SymbolShape::None;
};

} // namespace platform::chart
