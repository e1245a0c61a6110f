/*
 * Each setter stores its value and then notifies the change tracker without comparing with the old
 * value, so setting the same colour again also notifies; the tracker pointer must be valid before
 * a setter is called.
 */
#include "platform/chart/chart_style.h"

#include "platform/chart/chart_change_tracker.h"

namespace platform::chart {

void ChartStyle::setLineColour(RgbValue colour)
{
    m_lineColour = colour;
    m_changes->changed();
}

void ChartStyle::setFillColour(RgbValue colour)
{
    m_fillColour = colour;
    m_changes->changed();
}

void ChartStyle::setLinePattern(int pattern)
{
    m_linePattern = pattern;
    m_changes->changed();
}

void ChartStyle::setSymbolShape(int shape)
{
    m_symbolShape = shape;
    m_changes->changed();
}

QColor ChartStyle::drawnColour(int position) const
{
    if (m_lineColour)
        return toQColor(*m_lineColour);
    if (m_fillColour)
        return toQColor(*m_fillColour);
    return defaultSeriesColour(position);
}

} // namespace platform::chart
