// The geometry of a chart in its present state and size: chart and plot
// areas, the scales and annotations of the three axes, the pie and where
// each chart label goes. The model computes it once per change (see
// ChartModel::layout); picks and painting read it.
#pragma once

#include "platform/chart/axis_scale.h"
#include "platform/chart/axis_ticks.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform::chart {

class ChartAxis;
class ChartGroup;
class ChartModel;

struct AxisLayout {
    AxisScale scale;
    AxisTicks ticks;
    bool shown = false;
};

struct PieSlice {
    int series = 0;          // 0 for the "Other" slice
    double value = 0.0;
    double startAngle = 0.0; // degrees, counter-clockwise from three o'clock
    double spanAngle = 0.0;  // negative: slices run clockwise
    QColor colour;
};

struct PieLayout {
    int group = 1;
    QPointF centre;
    double radius = 0.0;
    std::vector<PieSlice> slices;
    const PieSlice* slice(int series) const;
};

struct PlacedLabel {
    int index = 0;                // position in the chart's labels, from 1
    QRectF box;
    std::vector<QPointF> connector; // from the attachment point to the box; empty when not connected
    QStringList lines;              // the text as drawn in the box
};

// Geometry of the items of one chart group along the X axis.
struct SlotGeometry {
    double slot = 1.0;       // pixels per X point
    double barWidth = 1.0;   // one bar of a bar group
    double clusterWidth = 1.0;
    double bodyWidth = 1.0;  // candle body or high-low-open-close ticks
};

class ChartLayout {
public:
    explicit ChartLayout(const ChartModel& model);

    QRect controlRect() const { return m_controlRect; }
    QRect chartArea() const { return m_chartArea; }
    QRectF plotArea() const { return m_plotArea; }
    int region(QPointF pixel) const;

    const AxisLayout& x() const { return m_x; }
    const AxisLayout& y() const { return m_y; }
    const AxisLayout& y2() const { return m_y2; }
    const AxisLayout& axisOfGroup(int group) const { return group == 2 ? m_y2 : m_y; }

    const QFont& axisFont() const { return m_axisFont; }
    const QFont& headerFont() const { return m_headerFont; }
    const QStringList& headerLines() const { return m_headerLines; }

    const std::optional<PieLayout>& pie() const { return m_pie; }
    const std::vector<PlacedLabel>& labels() const { return m_labels; }

    SlotGeometry slotGeometry(const ChartGroup& group) const;
    // First and last X point inside the shown X range (last < first: none).
    int firstVisiblePoint() const;
    int lastVisiblePoint() const;
    // Pixel of a data point as labels attach to it: a line or bar point at
    // its value, a high-low-open-close or candle item (series = item) at its
    // high. Nothing for holes, hidden series and points outside the plot.
    std::optional<QPointF> attachmentPixel(const ChartModel& model, int group, int series, int point) const;
    // X pixel of the centre of bar `series` of a bar group at `point`.
    double barCentre(const ChartGroup& group, int series, int point) const;

private:
    void layOutAreas(const ChartModel& model);
    void layOutVerticalAxis(AxisLayout& layout, const ChartAxis& axis, double top, double bottom);
    void layOutXAxis(const ChartModel& model);
    bool isXAnnotated(const ChartModel& model) const;

    QRect m_controlRect;
    QRect m_chartArea;
    QRectF m_plotArea;
    AxisLayout m_x;
    AxisLayout m_y;
    AxisLayout m_y2;
    QFont m_axisFont;
    QFont m_headerFont;
    QStringList m_headerLines;
    std::optional<PieLayout> m_pie;
    std::vector<PlacedLabel> m_labels;
};

} // namespace platform::chart
