/*
 * Each setter stores its value and then reports to the change tracker without comparing, so
 * setting the same value again reports another change.
 */
#include "platform/chart/chart_marker.h"

#include "platform/chart/chart_change_tracker.h"

namespace platform::chart {

void ChartMarker::setShowing(bool showing)
{
    m_showing = showing;
    m_changes->changed();
}

void ChartMarker::setAttachMethod(int method)
{
    m_attachMethod = method;
    m_changes->changed();
}

void ChartMarker::setLinePattern(int pattern)
{
    m_linePattern = pattern;
    m_changes->changed();
}

void ChartMarker::setValue(double value)
{
    m_value = value;
    m_changes->changed();
}

} // namespace platform::chart
