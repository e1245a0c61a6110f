/*
 * Computes the whole geometry of a chart once, in the constructor, and then answers questions
 * about it. The order is fixed by what each step reads: header lines and chart area, then margins,
 * vertical axes, plot area and X axis, then the pie, and finally the labels, which may need all of
 * these. The later queries turn points into pixels with the stored scales and the group passed in,
 * so that group must be in the state the layout was built from.
 */
#include "platform/chart/chart_layout.h"

#include "platform/chart/chart_model.h"
#include "platform/chart/label_placement.h"
#include "platform/chart/pie_layout.h"

#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace platform::chart {
namespace {

constexpr double kAxisFontPoints = 8.0;
constexpr double kHeaderFontPoints = 9.0;
constexpr int kSideGap = 8;     // margin beside an axis without annotations
constexpr int kTickLength = 4;

bool showsPie(const ChartModel& model)
{
    // One pie group is enough to switch the whole chart to pie layout, which hides all three axes.
    return model.group(1).chartType() == ChartType::Pie || model.group(2).chartType() == ChartType::Pie;
}

// Bars and candles stand on their X point, half a point wide on each side,
// so the X range gets half a point of room at each end for them.
bool hasSlotItems(const ChartModel& model)
{
    for (int g = 1; g <= 2; ++g) {
        const int type = model.group(g).chartType();
        if (type == ChartType::Bar || type == ChartType::HiLoOpenClose || type == ChartType::Candle)
            return true;
    }
    return false;
}

QStringList splitHeader(const QString& text)
{
    // Splitting an empty string would give one empty line, and the header would then take up
    // height.
    if (text.isEmpty())
        return {};
    QString lines = text;
    // Dropping carriage returns lets text with either kind of line ending split into clean lines.
    lines.remove(QLatin1Char('\r'));
    return lines.split(QLatin1Char('\n'));
}

double widestText(const std::vector<AxisTick>& ticks, const QFontMetricsF& metrics)
{
    double widest = 0.0;
    for (const AxisTick& tick : ticks)
        widest = std::max(widest, metrics.horizontalAdvance(tick.text));
    return widest;
}

} // namespace

const PieSlice* PieLayout::slice(int series) const
{
    for (const PieSlice& each : slices) {
        if (each.series == series)
            return &each;
    }
    return nullptr;
}

ChartLayout::ChartLayout(const ChartModel& model)
    : m_axisFont(QStringLiteral("Arial")), m_headerFont(QStringLiteral("Arial"))
{
    // Arial by name: the program's font set-up says which installed face
    // stands in for it.
    m_axisFont.setPointSizeF(kAxisFontPoints);
    m_headerFont.setPointSizeF(kHeaderFontPoints);
    m_headerLines = splitHeader(model.headerText());
    m_controlRect = QRect(QPoint(0, 0), model.controlSize());
    m_chartArea = QRect(0, 0, model.chartAreaWidth(), model.chartAreaHeight());
    layOutAreas(model);
    if (showsPie(model))
        m_pie = layOutPie(model, *this);
    // Labels come last because placing them reads this layout, including the plot area, the scales
    // and the pie.
    m_labels = placeLabels(model, *this);
}

bool ChartLayout::isXAnnotated(const ChartModel& model) const
{
    const ChartAxis& axis = model.xAxis();
    // Relies on m_x.shown, so layOutAreas sets that before it asks. A shown axis goes without
    // annotations only when it is set to value labels and has none.
    return m_x.shown && (!axis.valueLabels().empty() || axis.codeSetting(1) != Annotation::ValueLabels);
}

void ChartLayout::layOutAreas(const ChartModel& model)
{
    const bool pie = showsPie(model);
    m_x.shown = !pie && model.xAxis().isShowing();
    m_y.shown = !pie && model.yAxis().isShowing();
    m_y2.shown = !pie && model.y2Axis().isShowing();

    // Top and bottom first: the Y annotations depend on the plot's height,
    // and the side margins on the width of the Y annotations.
    const PlotMargins& set = model.plotMarginsAsSet();
    const QFontMetricsF axisMetrics(m_axisFont);
    const int halfText = static_cast<int>(std::ceil(axisMetrics.height() / 2.0)) + 4;
    // Two header lines with a line spacing of 15 take 10 + 30 = 40 pixels. Without a header the
    // margin is half a text line plus 4, or the plain side gap for a pie.
    const int headerHeight = m_headerLines.isEmpty()
        ? (pie ? kSideGap : halfText)
        : 10 + static_cast<int>(std::ceil(m_headerLines.size() * QFontMetricsF(m_headerFont).lineSpacing()));
    const int xAnnotationHeight = kTickLength + 7 + static_cast<int>(std::ceil(axisMetrics.height()));
    // A margin set by the caller wins over the computed one, and a set margin of 0 counts as set.
    const int top = set.top.value_or(headerHeight);
    const int bottom = set.bottom.value_or(isXAnnotated(model) ? xAnnotationHeight : (pie ? kSideGap : halfText));
    const double plotTop = m_chartArea.top() + top;
    // The plot stays at least one pixel high even if the margins use up the chart area, so the
    // scales never get an empty or reversed pixel range.
    const double plotBottom = std::max(plotTop + 1.0, static_cast<double>(m_chartArea.top() + m_chartArea.height() - bottom));
    layOutVerticalAxis(m_y, model.yAxis(), plotTop, plotBottom);
    layOutVerticalAxis(m_y2, model.y2Axis(), plotTop, plotBottom);

    // The width follows the longest annotation: 31.2 pixels of text become 32 + 4 + 6 = 42. The
    // ticks must therefore have been laid out already.
    const auto annotationWidth = [&](const AxisLayout& axis) {
        return static_cast<int>(std::ceil(widestText(axis.ticks.labels, axisMetrics))) + kTickLength + 6;
    };
    const int left = set.left.value_or(m_y.shown ? annotationWidth(m_y) : kSideGap);
    const int right = set.right.value_or(m_y2.shown ? annotationWidth(m_y2) : (pie ? kSideGap : 14));
    const double plotLeft = m_chartArea.left() + left;
    const double plotRight = std::max(plotLeft + 1.0, static_cast<double>(m_chartArea.left() + m_chartArea.width() - right));
    m_plotArea = QRectF(QPointF(plotLeft, plotTop), QPointF(plotRight, plotBottom));
    layOutXAxis(model);
}

void ChartLayout::layOutVerticalAxis(AxisLayout& layout, const ChartAxis& axis, double top, double bottom)
{
    double lo = axis.min();
    double hi = axis.max();
    AxisScale::sanitize(lo, hi, 0.5);
    // The low value maps to the bottom pixel, because pixel rows count downwards. The scale is
    // built for a hidden axis too, since attachmentPixel still uses it.
    layout.scale = AxisScale(lo, hi, bottom, top);
    if (layout.shown)
        layout.ticks = valueTicks(axis, layout.scale, QFontMetricsF(m_axisFont).height() * 1.8);
}

void ChartLayout::layOutXAxis(const ChartModel& model)
{
    const ChartAxis& axis = model.xAxis();
    double lo = axis.min();
    double hi = axis.max();
    AxisScale::sanitize(lo, hi, 0.5);
    const double room = hasSlotItems(model) ? 0.5 : 0.0;
    // With bars or candles a range of 1 to 10 becomes 0.5 to 10.5, so in a plot 600 pixels wide
    // every point gets a full slot of 60.
    m_x.scale = AxisScale(lo - room, hi + room, m_plotArea.left(), m_plotArea.right());
    if (!isXAnnotated(model))
        return;
    const QFontMetricsF metrics(m_axisFont);
    if (!axis.valueLabels().empty()) {
        m_x.ticks.labels = valueLabelTicks(axis, m_x.scale, metrics);
        return;
    }
    // Ticks are worked out for the range without the extra room, yet at the same pixels. In the
    // example of 600 pixels starting at 0, point 1 lies at 30 and point 10 at 570.
    const AxisScale unpadded(lo, hi, m_x.scale.toPixel(lo), m_x.scale.toPixel(hi));
    const double labelWidth = metrics.horizontalAdvance(QLocale().toString(hi, 'f', 0)) + 24.0;
    m_x.ticks = valueTicks(axis, unpadded, std::max(labelWidth, 40.0));
}

int ChartLayout::region(QPointF pixel) const
{
    // The plot area is tested first, because a pixel inside both would otherwise be reported as
    // chart area.
    if (m_plotArea.contains(pixel))
        return Region::PlotArea;
    if (QRectF(m_chartArea).contains(pixel))
        return Region::ChartArea;
    return Region::Outside;
}

SlotGeometry ChartLayout::slotGeometry(const ChartGroup& group) const
{
    SlotGeometry geometry;
    geometry.slot = m_x.scale.pixelsPerUnit();
    int shownSeries = 0;
    for (int s = 1; s <= group.seriesCount(); ++s)
        shownSeries += group.isSeriesShown(s) ? 1 : 0;
    // With 20 pixels per point and two shown series, the cluster is 16 wide, each bar 8 and a
    // candle body 15. Hidden series take no width, and a group with nothing shown divides by 1
    // instead of 0.
    geometry.clusterWidth = std::max(1.0, geometry.slot * 0.8);
    geometry.barWidth = geometry.clusterWidth / std::max(1, shownSeries);
    // Candle bodies are an odd number of pixels wide, so the wick sits in the middle.
    geometry.bodyWidth = std::max(1.0, 2.0 * std::floor((geometry.slot * 0.8 - 1.0) / 2.0) + 1.0);
    return geometry;
}

int ChartLayout::firstVisiblePoint() const
{
    // The small tolerance keeps a point whose limit is off by a rounding error, so 3.0000000001
    // still gives 3. The inner clamp keeps a very low limit within the range of int before the
    // cast.
    return std::max(1, static_cast<int>(std::ceil(std::max(m_x.scale.lo(), -1e9) - 1e-9)));
}

int ChartLayout::lastVisiblePoint() const
{
    return static_cast<int>(std::floor(std::min(m_x.scale.hi(), 2e9) + 1e-9));
}

double ChartLayout::barCentre(const ChartGroup& group, int series, int point) const
{
    const SlotGeometry geometry = slotGeometry(group);
    int position = 0;
    // Counts the shown series before this one, so hidden series leave no gap. With series 1 and 3
    // shown, a cluster of 16 and bars of 8, their centres lie 4 pixels left and right of the
    // point.
    for (int s = 1; s < series; ++s)
        position += group.isSeriesShown(s) ? 1 : 0;
    return m_x.scale.toPixel(point) - geometry.clusterWidth / 2.0 + (position + 0.5) * geometry.barWidth;
}

std::optional<QPointF> ChartLayout::attachmentPixel(const ChartModel& model, int groupNumber, int series, int point) const
{
    if (groupNumber != 1 && groupNumber != 2)
        return std::nullopt;
    const ChartGroup& group = model.group(groupNumber);
    const AxisScale& yScale = axisOfGroup(groupNumber).scale;
    double x = m_x.scale.toPixel(point);
    double value = kHoleValue;
    switch (group.chartType()) {
    case ChartType::Line:
    case ChartType::Bar:
        // The series is checked before its value is read, because ChartGroup::y throws for a
        // series that does not exist.
        if (series < 1 || series > group.seriesCount() || !group.isSeriesShown(series))
            return std::nullopt;
        value = group.y(series, point);
        if (group.chartType() == ChartType::Bar)
            x = barCentre(group, series, point);
        break;
    case ChartType::HiLoOpenClose:
    case ChartType::Candle: {
        // Here series is an item number, and the item's first series holds its high: item 3 reads
        // series 9.
        const int high = 4 * series - 3;
        if (series < 1 || high > group.seriesCount() || !group.isSeriesShown(high))
            return std::nullopt;
        value = group.y(high, point);
        break;
    }
    default:
        return std::nullopt;
    }
    if (!isValue(value))
        return std::nullopt;
    const QPointF pixel(x, yScale.toPixel(value));
    // Half a pixel of tolerance keeps a point that lies on the plot's edge from being lost to
    // rounding.
    if (!m_plotArea.adjusted(-0.5, -0.5, 0.5, 0.5).contains(pixel))
        return std::nullopt;
    return pixel;
}

} // namespace platform::chart
