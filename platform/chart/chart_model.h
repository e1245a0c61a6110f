// The chart control without its widget: everything a caller can put and get
// (header, colours, chart and plot areas, axes, markers, the two chart
// groups, chart labels, pie options), the axes' data extents, the mapping
// between data and pixels and the picks. Tests and benchmarks use it
// without drawing; ChartControl shows it and ChartPainter draws it.
//
// Every put reports to the chart's change tracker, so a run of puts inside
// batching ends in a single repaint.
#pragma once

#include "platform/chart/chart_axis.h"
#include "platform/chart/chart_change_tracker.h"
#include "platform/chart/chart_group.h"
#include "platform/chart/chart_labels.h"
#include "platform/chart/chart_marker.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace platform::chart {

class ChartLayout;

// What lies under a pixel in one chart group.
struct DataPosition {
    double x = 0.0;
    double y = 0.0;
    int region = Region::Outside;
};

// The point of one chart group nearest to a pixel. With no point to pick,
// series and point are 0 and the distance is the largest int.
struct PointPick {
    int series = 0;
    int point = 0;
    int distance = 0;
    int region = Region::Outside;
};

struct PlotMargins {
    std::optional<int> top;
    std::optional<int> bottom;
    std::optional<int> left;
    std::optional<int> right;
};

class ChartModel {
public:
    ChartModel();
    ~ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    // Batching and repaints.
    bool isBatched() const { return m_changes.isBatched(); }
    void setBatched(bool batched) { m_changes.setBatched(batched); }
    void setRepaintHandler(ChartChangeTracker::RepaintHandler handler);
    std::uint64_t revision() const { return m_changes.revision(); }

    // The control. The header has one line, or two separated by a line break.
    const QString& headerText() const { return m_headerText; }
    void setHeaderText(const QString& text);
    RgbValue backgroundColour() const { return m_backgroundColour; }
    void setBackgroundColour(RgbValue colour);
    // Size of the control in pixels (the widget keeps it up to date).
    QSize controlSize() const { return m_controlSize; }
    void setControlSize(QSize size);

    // Chart area: fills the control until its size is set.
    RgbValue chartAreaBackground() const { return m_chartAreaBackground; }
    void setChartAreaBackground(RgbValue colour);
    int chartAreaWidth() const;
    void setChartAreaWidth(int pixels);
    int chartAreaHeight() const;
    void setChartAreaHeight(int pixels);

    // Plot area: margins in pixels from the chart area's edges; a margin not
    // set fits the header and the axis annotations.
    RgbValue plotAreaBackground() const { return m_plotAreaBackground; }
    void setPlotAreaBackground(RgbValue colour);
    const PlotMargins& plotMarginsAsSet() const { return m_margins; }
    int plotAreaTop() const;
    void setPlotAreaTop(int pixels);
    int plotAreaBottom() const;
    void setPlotAreaBottom(int pixels);
    int plotAreaLeft() const;
    void setPlotAreaLeft(int pixels);
    int plotAreaRight() const;
    void setPlotAreaRight(int pixels);

    // Axes by name ("X", "Y", "Y2") or position (1, 2, 3); others throw
    // std::out_of_range.
    ChartAxis& axis(int position);
    const ChartAxis& axis(int position) const;
    ChartAxis& axis(QStringView name);
    ChartAxis& xAxis() { return m_xAxis; }
    const ChartAxis& xAxis() const { return m_xAxis; }
    ChartAxis& yAxis() { return m_yAxis; }
    const ChartAxis& yAxis() const { return m_yAxis; }
    ChartAxis& y2Axis() { return m_y2Axis; }
    const ChartAxis& y2Axis() const { return m_y2Axis; }
    // The axis a chart group is plotted against: Y for group 1, Y2 for 2.
    const ChartAxis& axisOfGroup(int group) const;

    // Markers by key ("X" vertical, "Y" horizontal); others throw.
    ChartMarker& marker(QStringView key);
    ChartMarker& xMarker() { return m_xMarker; }
    const ChartMarker& xMarker() const { return m_xMarker; }
    ChartMarker& yMarker() { return m_yMarker; }
    const ChartMarker& yMarker() const { return m_yMarker; }

    // Chart groups 1 and 2; others throw std::out_of_range.
    ChartGroup& group(int number);
    const ChartGroup& group(int number) const;

    ChartLabels& labels() { return m_labels; }
    const ChartLabels& labels() const { return m_labels; }

    // Pie options: slice order (PieOrder), the share in percent of the
    // total below which slices go into one "Other" slice (0: none), and
    // whether slices are outlined.
    int pieSortOrder() const { return m_pieSortOrder; }
    void setPieSortOrder(int order);
    double pieOtherThreshold() const { return m_pieOtherThreshold; }
    void setPieOtherThreshold(double percent);
    bool sliceOutlines() const { return m_sliceOutlines; }
    void setSliceOutlines(bool outlined);

    // Geometry of the current state, for the control's present size.
    const ChartLayout& layout() const;

    // Picks, in pixels relative to the control.
    DataPosition pixelToData(int group, int x, int y) const;
    // For high-low-open-close and candle groups the series is the first
    // (high) series of the item hit.
    PointPick pickNearestPoint(int group, int x, int y) const;
    // Where label `index` is drawn, or nothing when it is not drawn.
    std::optional<QRectF> labelBounds(int index) const;

private:
    ValueExtent pointExtent() const;

    ChartChangeTracker m_changes;
    QString m_headerText;
    RgbValue m_backgroundColour;
    QSize m_controlSize{400, 300};
    RgbValue m_chartAreaBackground;
    std::optional<int> m_chartAreaWidth;
    std::optional<int> m_chartAreaHeight;
    RgbValue m_plotAreaBackground;
    PlotMargins m_margins;
    ChartGroup m_group1;
    ChartGroup m_group2;
    ChartAxis m_xAxis;
    ChartAxis m_yAxis;
    ChartAxis m_y2Axis;
    ChartMarker m_xMarker;
    ChartMarker m_yMarker;
    ChartLabels m_labels;
    int m_pieSortOrder = PieOrder::AsAdded;
    double m_pieOtherThreshold = 0.0;
    bool m_sliceOutlines = true;

    mutable std::unique_ptr<ChartLayout> m_layout;
    mutable std::uint64_t m_layoutRevision = 0;
};

} // namespace platform::chart
