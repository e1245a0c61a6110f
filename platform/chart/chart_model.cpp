/*
 * Keeps the chart's state and hands out geometry computed on demand from it. A setter stores its
 * value and reports to one change tracker, which the groups, axes, markers and labels also point
 * to. layout() compares the tracker's revision with the one it last built for and rebuilds the
 * ChartLayout when they differ; the plot area getters and labelBounds read that result. The axes
 * fetch their data extents through callbacks into the groups.
 */
#include "platform/chart/chart_model.h"

#include "platform/chart/chart_layout.h"

#include <stdexcept>
#include <string>

namespace platform::chart {

// The axis callbacks capture this and the parts hold &m_changes, so the model has to stay at one
// address; the deleted copy operations ensure that. m_changes is declared before the parts, so it
// exists when they receive its pointer.
ChartModel::ChartModel()
    : m_backgroundColour(rgbValue(255, 255, 255))
    , m_chartAreaBackground(rgbValue(255, 255, 255))
    , m_plotAreaBackground(rgbValue(255, 255, 255))
    , m_group1(&m_changes)
    , m_group2(&m_changes)
    , m_xAxis(&m_changes, true, [this] { return pointExtent(); })
    , m_yAxis(&m_changes, false, [this] { return m_group1.valueExtent(); })
    , m_y2Axis(&m_changes, false, [this] { return m_group2.valueExtent(); })
    , m_xMarker(&m_changes)
    , m_yMarker(&m_changes)
    , m_labels(&m_changes)
{
    m_y2Axis.setShowing(false);
}

// Defined here, where ChartLayout is a complete type, because unique_ptr needs the full type to
// delete it.
ChartModel::~ChartModel() = default;

void ChartModel::setRepaintHandler(ChartChangeTracker::RepaintHandler handler)
{
    m_changes.setRepaintHandler(std::move(handler));
}

void ChartModel::setHeaderText(const QString& text)
{
    m_headerText = text;
    m_changes.changed();
}

void ChartModel::setBackgroundColour(RgbValue colour)
{
    m_backgroundColour = colour;
    m_changes.changed();
}

void ChartModel::setControlSize(QSize size)
{
    if (size == m_controlSize)
        return;
    // Each side is raised to at least 1, so 0 x 50 is stored as 1 x 50.
    m_controlSize = size.expandedTo(QSize(1, 1));
    m_changes.changed();
}

void ChartModel::setChartAreaBackground(RgbValue colour)
{
    m_chartAreaBackground = colour;
    m_changes.changed();
}

int ChartModel::chartAreaWidth() const
{
    // A set width is stored as given and limited only on reading, so -5 reads back as 1. While
    // unset, it follows the control's width.
    return std::max(1, m_chartAreaWidth.value_or(m_controlSize.width()));
}

void ChartModel::setChartAreaWidth(int pixels)
{
    m_chartAreaWidth = pixels;
    m_changes.changed();
}

int ChartModel::chartAreaHeight() const
{
    return std::max(1, m_chartAreaHeight.value_or(m_controlSize.height()));
}

void ChartModel::setChartAreaHeight(int pixels)
{
    m_chartAreaHeight = pixels;
    m_changes.changed();
}

void ChartModel::setPlotAreaBackground(RgbValue colour)
{
    m_plotAreaBackground = colour;
    m_changes.changed();
}

int ChartModel::plotAreaTop() const
{
    // Reports the margin as laid out, whether or not one was set, cut to whole pixels: a plot top
    // of 30.7 in a chart area starting at 0 gives 30.
    return static_cast<int>(layout().plotArea().top()) - layout().chartArea().top();
}

void ChartModel::setPlotAreaTop(int pixels)
{
    m_margins.top = pixels;
    m_changes.changed();
}

int ChartModel::plotAreaBottom() const
{
    const ChartLayout& geometry = layout();
    // top() + height() is used because QRect::bottom() is one less. With an area from 0, height
    // 300, and a plot bottom of 270 this gives 30, not 29.
    return geometry.chartArea().top() + geometry.chartArea().height() - static_cast<int>(geometry.plotArea().bottom());
}

void ChartModel::setPlotAreaBottom(int pixels)
{
    m_margins.bottom = pixels;
    m_changes.changed();
}

int ChartModel::plotAreaLeft() const
{
    return static_cast<int>(layout().plotArea().left()) - layout().chartArea().left();
}

void ChartModel::setPlotAreaLeft(int pixels)
{
    m_margins.left = pixels;
    m_changes.changed();
}

int ChartModel::plotAreaRight() const
{
    const ChartLayout& geometry = layout();
    return geometry.chartArea().left() + geometry.chartArea().width() - static_cast<int>(geometry.plotArea().right());
}

void ChartModel::setPlotAreaRight(int pixels)
{
    m_margins.right = pixels;
    m_changes.changed();
}

ChartAxis& ChartModel::axis(int position)
{
    // The const overload holds the lookup and the throw; casting const away is valid because this
    // object is not const here.
    return const_cast<ChartAxis&>(std::as_const(*this).axis(position));
}

const ChartAxis& ChartModel::axis(int position) const
{
    switch (position) {
    case 1:
        return m_xAxis;
    case 2:
        return m_yAxis;
    case 3:
        return m_y2Axis;
    default:
        throw std::out_of_range("chart axis " + std::to_string(position) + " does not exist");
    }
}

ChartAxis& ChartModel::axis(QStringView name)
{
    if (name.compare(u"X", Qt::CaseInsensitive) == 0)
        return m_xAxis;
    if (name.compare(u"Y", Qt::CaseInsensitive) == 0)
        return m_yAxis;
    if (name.compare(u"Y2", Qt::CaseInsensitive) == 0)
        return m_y2Axis;
    throw std::out_of_range("chart axis \"" + name.toString().toStdString() + "\" does not exist");
}

const ChartAxis& ChartModel::axisOfGroup(int group) const
{
    // Unlike group(), this does not throw: a number other than 2 yields the Y axis.
    return group == 2 ? m_y2Axis : m_yAxis;
}

ChartMarker& ChartModel::marker(QStringView key)
{
    if (key.compare(u"X", Qt::CaseInsensitive) == 0)
        return m_xMarker;
    if (key.compare(u"Y", Qt::CaseInsensitive) == 0)
        return m_yMarker;
    throw std::out_of_range("chart marker \"" + key.toString().toStdString() + "\" does not exist");
}

ChartGroup& ChartModel::group(int number)
{
    return const_cast<ChartGroup&>(std::as_const(*this).group(number));
}

const ChartGroup& ChartModel::group(int number) const
{
    if (number == 1)
        return m_group1;
    if (number == 2)
        return m_group2;
    throw std::out_of_range("chart group " + std::to_string(number) + " does not exist");
}

void ChartModel::setPieSortOrder(int order)
{
    m_pieSortOrder = order;
    m_changes.changed();
}

void ChartModel::setPieOtherThreshold(double percent)
{
    m_pieOtherThreshold = percent;
    m_changes.changed();
}

void ChartModel::setSliceOutlines(bool outlined)
{
    m_sliceOutlines = outlined;
    m_changes.changed();
}

const ChartLayout& ChartModel::layout() const
{
    // The null test covers the first call, when the stored revision 0 could equal the tracker's. A
    // rebuild destroys the previous layout, so references to it must not be kept across changes.
    if (!m_layout || m_layoutRevision != m_changes.revision()) {
        // The constructor reads this model, so it must not call layout() or a getter based on it:
        // the revision is not yet recorded and the call would recurse.
        m_layout = std::make_unique<ChartLayout>(*this);
        m_layoutRevision = m_changes.revision();
    }
    return *m_layout;
}

std::optional<QRectF> ChartModel::labelBounds(int index) const
{
    for (const PlacedLabel& placed : layout().labels()) {
        if (placed.index == index)
            return placed.box;
    }
    return std::nullopt;
}

ValueExtent ChartModel::pointExtent() const
{
    // Both groups share the X axis, so it has to span the points of both: extents 1 to 10 and 1 to
    // 15 give 1 to 15.
    ValueExtent extent = m_group1.pointExtent();
    extent.include(m_group2.pointExtent());
    return extent;
}

} // namespace platform::chart
