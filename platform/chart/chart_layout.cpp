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
    if (text.isEmpty())
        return {};
    QString lines = text;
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

AxisScale verticalScale(const ChartAxis& axis, const QRectF& plot)
{
    double lo = axis.min();
    double hi = axis.max();
    AxisScale::sanitize(lo, hi, 0.5);
    return AxisScale(lo, hi, plot.bottom(), plot.top());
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
{
    m_axisFont.setPointSizeF(kAxisFontPoints);
    m_headerFont.setPointSizeF(kHeaderFontPoints);
    m_headerLines = splitHeader(model.headerText());
    m_controlRect = QRect(QPoint(0, 0), model.controlSize());
    m_chartArea = QRect(0, 0, model.chartAreaWidth(), model.chartAreaHeight());
    layOutAreas(model);
    if (showsPie(model))
        m_pie = layOutPie(model, *this);
    m_labels = placeLabels(model, *this);
}

void ChartLayout::layOutAreas(const ChartModel& model)
{
    const PlotMargins& set = model.plotMarginsAsSet();
    const QFontMetricsF axisMetrics(m_axisFont);
    const QFontMetricsF headerMetrics(m_headerFont);
    const bool pie = showsPie(model);
    const ChartAxis& xAxis = model.xAxis();
    const bool xAnnotated = !pie && xAxis.isShowing()
        && (!xAxis.valueLabels().empty() || xAxis.codeSetting(1) != Annotation::ValueLabels);

    const int halfText = static_cast<int>(std::ceil(axisMetrics.height() / 2.0)) + 4;
    const int headerHeight = m_headerLines.isEmpty()
        ? (pie ? kSideGap : halfText)
        : 6 + static_cast<int>(std::ceil(m_headerLines.size() * headerMetrics.lineSpacing())) + 4;
    const int top = set.top.value_or(headerHeight);
    const int bottom = set.bottom.value_or(
        xAnnotated ? kTickLength + 3 + static_cast<int>(std::ceil(axisMetrics.height())) + 4 : (pie ? kSideGap : halfText));
    const double plotTop = m_chartArea.top() + top;
    const double plotBottom = std::max(plotTop + 1.0, static_cast<double>(m_chartArea.top() + m_chartArea.height() - bottom));

    // The Y annotations decide the side margins, so they are laid out on a
    // provisional plot area of the final height first.
    const QRectF provisional(m_chartArea.left(), plotTop, std::max(1, m_chartArea.width()), plotBottom - plotTop);
    m_y.shown = !pie && model.yAxis().isShowing();
    m_y2.shown = !pie && model.y2Axis().isShowing();
    m_x.shown = !pie && xAxis.isShowing();
    const double minimumGap = axisMetrics.height() * 1.8;
    m_y.scale = verticalScale(model.yAxis(), provisional);
    m_y2.scale = verticalScale(model.y2Axis(), provisional);
    if (m_y.shown)
        m_y.ticks = valueTicks(model.yAxis(), m_y.scale, minimumGap);
    if (m_y2.shown)
        m_y2.ticks = valueTicks(model.y2Axis(), m_y2.scale, minimumGap);

    const int left = set.left.value_or(
        m_y.shown ? static_cast<int>(std::ceil(widestText(m_y.ticks.labels, axisMetrics))) + kTickLength + 6 : kSideGap);
    const int right = set.right.value_or(
        m_y2.shown ? static_cast<int>(std::ceil(widestText(m_y2.ticks.labels, axisMetrics))) + kTickLength + 6
                   : (pie ? kSideGap : 14));
    const double plotLeft = m_chartArea.left() + left;
    const double plotRight = std::max(plotLeft + 1.0, static_cast<double>(m_chartArea.left() + m_chartArea.width() - right));
    m_plotArea = QRectF(QPointF(plotLeft, plotTop), QPointF(plotRight, plotBottom));

    // Final scales on the final plot area (the Y ticks keep their values).
    m_y.scale = verticalScale(model.yAxis(), m_plotArea);
    m_y2.scale = verticalScale(model.y2Axis(), m_plotArea);
    for (AxisLayout* vertical : {&m_y, &m_y2}) {
        for (AxisTick& tick : vertical->ticks.labels)
            tick.pixel = vertical->scale.toPixel(tick.value);
    }
    if (m_y.shown)
        m_y.ticks.minorPixels = valueTicks(model.yAxis(), m_y.scale, minimumGap).minorPixels;
    if (m_y2.shown)
        m_y2.ticks.minorPixels = valueTicks(model.y2Axis(), m_y2.scale, minimumGap).minorPixels;

    double lo = xAxis.min();
    double hi = xAxis.max();
    AxisScale::sanitize(lo, hi, 0.5);
    const double room = hasSlotItems(model) ? 0.5 : 0.0;
    m_x.scale = AxisScale(lo - room, hi + room, m_plotArea.left(), m_plotArea.right());
    if (!xAnnotated)
        return;
    if (!xAxis.valueLabels().empty()) {
        m_x.ticks.labels = valueLabelTicks(xAxis, m_x.scale, axisMetrics);
    } else {
        const AxisScale unpadded(lo, hi, m_x.scale.toPixel(lo), m_x.scale.toPixel(hi));
        const double labelWidth = axisMetrics.horizontalAdvance(QLocale().toString(hi, 'f', 0)) + 24.0;
        m_x.ticks = valueTicks(xAxis, unpadded, std::max(labelWidth, 40.0));
    }
}

int ChartLayout::region(QPointF pixel) const
{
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
    geometry.clusterWidth = std::max(1.0, geometry.slot * 0.8);
    geometry.barWidth = geometry.clusterWidth / std::max(1, shownSeries);
    // Candle bodies are an odd number of pixels wide, so the wick sits in the middle.
    geometry.bodyWidth = std::max(1.0, 2.0 * std::floor((geometry.slot * 0.8 - 1.0) / 2.0) + 1.0);
    return geometry;
}

int ChartLayout::firstVisiblePoint() const
{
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
        if (series < 1 || series > group.seriesCount() || !group.isSeriesShown(series))
            return std::nullopt;
        value = group.y(series, point);
        if (group.chartType() == ChartType::Bar)
            x = barCentre(group, series, point);
        break;
    case ChartType::HiLoOpenClose:
    case ChartType::Candle: {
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
    if (!m_plotArea.adjusted(-0.5, -0.5, 0.5, 0.5).contains(pixel))
        return std::nullopt;
    return pixel;
}

} // namespace platform::chart
