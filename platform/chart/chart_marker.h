// A marker line of the chart area: the X marker is a vertical line at an X
// value, the Y marker a horizontal line at a value of the Y axis.
#pragma once

#include "platform/chart/chart_codes.h"

namespace platform::chart {

class ChartChangeTracker;

class ChartMarker {
public:
    explicit ChartMarker(ChartChangeTracker* changes) : m_changes(changes) {}
    ChartMarker(const ChartMarker&) = delete;
    ChartMarker& operator=(const ChartMarker&) = delete;

    bool isShowing() const { return m_showing; }
    void setShowing(bool showing);
    // Stored for the callers; every marker is placed at its data value.
    int attachMethod() const { return m_attachMethod; }
    void setAttachMethod(int method);
    int linePattern() const { return m_linePattern; }
    void setLinePattern(int pattern);
    double value() const { return m_value; }
    void setValue(double value);

private:
    ChartChangeTracker* m_changes;
    bool m_showing = false;
    int m_attachMethod = AttachMethod::DataPoint;
    int m_linePattern = LinePattern::Solid;
    double m_value = 0.0;
};

} // namespace platform::chart
