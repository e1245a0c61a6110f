/*
 * Turns a laid-out chart into QPainter calls, from back to front. paintChart fetches the layout
 * once and passes it down; colours and options come from the model. A pie chart gets its slices
 * between backgrounds and header, other charts get grid, series, markers and axes in that order,
 * and labels go on top of it all. The steps share one painter and leave pens, fonts and render
 * hints behind, so a step has to set what it depends on. The outer save and restore give the
 * caller's painter state back.
 */
#include "platform/chart/chart_painter.h"

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/label_placement.h"
#include "platform/chart/paint_support.h"
#include "platform/chart/series_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace platform::chart {
namespace {

constexpr int kTickLength = 4;
constexpr int kMinorTickLength = 2;
constexpr double kLeastGridGap = 36.0; // pixels between vertical grid lines, or none are drawn

// Crisp one-pixel lines: pixel centres, no smoothing.
double pixelCentre(double coordinate)
{
    // Both 12.0 and 12.9 become 12.5, the middle of pixel 12.
    return std::floor(coordinate) + 0.5;
}

void paintBackgrounds(QPainter& painter, const ChartModel& model, const ChartLayout& layout)
{
    // The order matters: the chart area is painted over the control's colour, and the plot area
    // over the chart area's.
    painter.fillRect(layout.controlRect(), toQColor(model.backgroundColour()));
    painter.fillRect(layout.chartArea(), toQColor(model.chartAreaBackground()));
    painter.fillRect(layout.plotArea(), toQColor(model.plotAreaBackground()));
}

void paintGrid(QPainter& painter, const ChartLayout& layout, const QColor& plotBackground)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 is cosmetic in Qt: it stays one pixel wide under any painter scaling.
    painter.setPen(QPen(gridColourOn(plotBackground), 0));
    const QRectF plot = layout.plotArea();
    // Horizontal lines follow a single axis, Y if shown and otherwise Y2, so that two scales do
    // not produce two interleaved grids.
    const AxisLayout& valueAxis = layout.y().shown ? layout.y() : layout.y2();
    if (valueAxis.shown) {
        for (const AxisTick& tick : valueAxis.ticks.labels) {
            // Lines within a pixel of the plot's edge are left out, since paintAxes draws the
            // frame there. In a plot from 20 to 220, a tick at 20.5 gets no line.
            if (tick.pixel > plot.top() + 1.0 && tick.pixel < plot.bottom() - 1.0)
                painter.drawLine(QPointF(plot.left(), pixelCentre(tick.pixel)), QPointF(plot.right(), pixelCentre(tick.pixel)));
        }
    }
    const auto& xTicks = layout.x().ticks.labels;
    // Compares the average gap between labels with the limit: 11 labels spread over 300 pixels
    // have 10 gaps of 30, which is below 36, so no vertical lines are drawn. The size test comes
    // first because back() and the division need at least two ticks.
    const bool crowded = xTicks.size() > 1 && (xTicks.back().pixel - xTicks.front().pixel) / (xTicks.size() - 1) < kLeastGridGap;
    if (layout.x().shown && !crowded) {
        for (const AxisTick& tick : xTicks) {
            if (tick.pixel > plot.left() + 1.0 && tick.pixel < plot.right() - 1.0)
                painter.drawLine(QPointF(pixelCentre(tick.pixel), plot.top()), QPointF(pixelCentre(tick.pixel), plot.bottom()));
        }
    }
}

void paintSeries(QPainter& painter, const ChartModel& model, const ChartLayout& layout)
{
    // The clip cuts off series that run past the plot. Restoring afterwards is needed because the
    // axis ticks and texts lie outside the plot and would be clipped too.
    painter.save();
    painter.setClipRect(layout.plotArea());
    const QColor hollow = blended(toQColor(model.plotAreaBackground()), Qt::white, 0.7);
    // Bars stand behind candles, candles behind lines.
    for (int type : {ChartType::Bar, ChartType::HiLoOpenClose, ChartType::Candle, ChartType::Line}) {
        // Type decides the depth before group number does: bars of group 2 still lie behind a line
        // of group 1. Within one type, group 2 is drawn over group 1.
        for (int g = 1; g <= 2; ++g) {
            const ChartGroup& group = model.group(g);
            if (group.chartType() != type)
                continue;
            const AxisScale& yScale = layout.axisOfGroup(g).scale;
            if (type == ChartType::Line)
                paintLineGroup(painter, layout, group, yScale);
            else if (type == ChartType::Bar)
                paintBarGroup(painter, layout, group, yScale);
            else
                paintItemGroup(painter, layout, group, yScale, hollow);
        }
    }
    painter.restore();
}

void paintMarkers(QPainter& painter, const ChartModel& model, const ChartLayout& layout)
{
    const QRectF plot = layout.plotArea();
    const QColor text = textColourOn(toQColor(model.plotAreaBackground()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    const ChartMarker& yMarker = model.yMarker();
    if (yMarker.isShowing() && isValue(yMarker.value())) {
        // The marker is placed on the Y scale even if the chart's data belongs to group 2, whose
        // values are read on Y2.
        const double y = layout.y().scale.toPixel(yMarker.value());
        // Markers are drawn without a clip, so a value outside the axis range is dropped here
        // instead of leaving a line across the header or axis texts.
        if (y >= plot.top() && y <= plot.bottom()) {
            painter.setPen(patternedPen(blended(text, toQColor(model.plotAreaBackground()), 0.35), 0, yMarker.linePattern()));
            painter.drawLine(QPointF(plot.left(), pixelCentre(y)), QPointF(plot.right(), pixelCentre(y)));
        }
    }
    const ChartMarker& xMarker = model.xMarker();
    if (xMarker.isShowing() && isValue(xMarker.value())) {
        // Point p sits at X value p, so a marker at 3 runs through the third point.
        const double x = layout.x().scale.toPixel(xMarker.value());
        if (x >= plot.left() && x <= plot.right()) {
            painter.setPen(patternedPen(blended(text, toQColor(model.plotAreaBackground()), 0.2), 0, xMarker.linePattern()));
            painter.drawLine(QPointF(pixelCentre(x), plot.top()), QPointF(pixelCentre(x), plot.bottom()));
        }
    }
}

void paintVerticalAxis(QPainter& painter, const AxisLayout& axis, const ChartLayout& layout, bool onLeft, const QColor& frame,
                       const QColor& text)
{
    if (!axis.shown)
        return;
    const QRectF plot = layout.plotArea();
    const double edge = onLeft ? plot.left() : plot.right();
    // The sign makes ticks point away from the plot on either side: from a left edge at 50 a tick
    // runs from 50.5 to 46.5, from a right edge at 250 it runs from 250.5 to 254.5.
    const double direction = onLeft ? -1.0 : 1.0;
    painter.setPen(QPen(frame, 0));
    for (double y : axis.ticks.minorPixels)
        painter.drawLine(QPointF(pixelCentre(edge), pixelCentre(y)), QPointF(pixelCentre(edge) + direction * kMinorTickLength, pixelCentre(y)));
    const QFontMetricsF metrics(layout.axisFont());
    for (const AxisTick& tick : axis.ticks.labels) {
        const double y = pixelCentre(tick.pixel);
        // Set again for each tick because the previous pass ended with the text pen.
        painter.setPen(QPen(frame, 0));
        painter.drawLine(QPointF(pixelCentre(edge), y), QPointF(pixelCentre(edge) + direction * kTickLength, y));
        // The width is needed to right-align labels on the left axis, which end 7 pixels before
        // the edge: with the edge at 50, a text 30 wide starts at 13.
        const double width = metrics.horizontalAdvance(tick.text);
        // A label wider than the margin left for it starts at the chart's
        // edge rather than outside it.
        const double x = onLeft ? std::max(edge - kTickLength - 3 - width, layout.chartArea().left() + 1.0)
                                : edge + kTickLength + 3;
        // drawText takes a baseline, so half of ascent minus descent centres the text on its tick.
        // A tick at 100 with ascent 10 and descent 2 gives 104, and the text spans 94 to 106.
        const double baseline = std::clamp(tick.pixel + (metrics.ascent() - metrics.descent()) / 2.0,
                                           static_cast<double>(layout.chartArea().top()) + metrics.ascent(),
                                           static_cast<double>(layout.chartArea().bottom()) - metrics.descent());
        painter.setPen(text);
        painter.drawText(QPointF(x, baseline), tick.text);
    }
}

void paintXAxis(QPainter& painter, const ChartLayout& layout, const QColor& frame, const QColor& text)
{
    const AxisLayout& axis = layout.x();
    if (!axis.shown)
        return;
    const QRectF plot = layout.plotArea();
    const QFontMetricsF metrics(layout.axisFont());
    const double bottom = pixelCentre(plot.bottom());
    for (double x : axis.ticks.minorPixels) {
        painter.setPen(QPen(frame, 0));
        painter.drawLine(QPointF(pixelCentre(x), bottom), QPointF(pixelCentre(x), bottom + kMinorTickLength));
    }
    const QRect area = layout.chartArea();
    for (const AxisTick& tick : axis.ticks.labels) {
        painter.setPen(QPen(frame, 0));
        painter.drawLine(QPointF(pixelCentre(tick.pixel), bottom), QPointF(pixelCentre(tick.pixel), bottom + kTickLength));
        const double width = metrics.horizontalAdvance(tick.text);
        // Centres the label under its tick but keeps it inside the chart area. The inner max keeps
        // the upper bound from falling below the lower one, as std::clamp demands: in an area from
        // 0, width 100, a label 120 wide would give -21, so the bound becomes 1 and the text
        // starts there.
        const double left = std::clamp(tick.pixel - width / 2.0, static_cast<double>(area.left()) + 1.0,
                                       std::max(area.left() + 1.0, area.left() + area.width() - width - 1.0));
        painter.setPen(text);
        painter.drawText(QPointF(left, plot.bottom() + kTickLength + 3 + metrics.ascent()), tick.text);
    }
}

void paintAxes(QPainter& painter, const ChartModel& model, const ChartLayout& layout)
{
    // Ticks and texts stand on the chart area, so their colours are chosen against its background;
    // the frame below is chosen against the plot's.
    const QColor frame = frameColourOn(toQColor(model.chartAreaBackground()));
    const QColor text = textColourOn(toQColor(model.chartAreaBackground()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(layout.axisFont());
    painter.setPen(QPen(frameColourOn(toQColor(model.plotAreaBackground())), 0));
    // A brush still set on the painter would fill the frame's rectangle and hide the series.
    painter.setBrush(Qt::NoBrush);
    const QRectF plot = layout.plotArea();
    // The right and bottom edges move in by one so that the line falls on the plot's last pixel: a
    // right edge of 250 is drawn at 249.5.
    painter.drawRect(QRectF(QPointF(pixelCentre(plot.left()), pixelCentre(plot.top())),
                            QPointF(pixelCentre(plot.right() - 1.0), pixelCentre(plot.bottom() - 1.0))));
    paintVerticalAxis(painter, layout.y(), layout, true, frame, text);
    paintVerticalAxis(painter, layout.y2(), layout, false, frame, text);
    paintXAxis(painter, layout, frame, text);
}

void paintPie(QPainter& painter, const ChartModel& model, const PieLayout& pie)
{
    if (pie.slices.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF circle(pie.centre.x() - pie.radius, pie.centre.y() - pie.radius, 2.0 * pie.radius, 2.0 * pie.radius);
    const QColor outline = blended(toQColor(model.plotAreaBackground()), Qt::white, 0.6);
    painter.setPen(model.sliceOutlines() ? QPen(outline, 1.5) : QPen(Qt::NoPen));
    for (const PieSlice& slice : pie.slices) {
        painter.setBrush(slice.colour);
        // A lone slice is drawn as an ellipse because drawPie would add a radius line from the
        // centre. drawPie counts in sixteenths of a degree, so 90 degrees is passed as 1440.
        if (pie.slices.size() == 1)
            painter.drawEllipse(circle);
        else
            painter.drawPie(circle, static_cast<int>(std::lround(slice.startAngle * 16.0)),
                            static_cast<int>(std::lround(slice.spanAngle * 16.0)));
    }
}

void paintHeader(QPainter& painter, const ChartModel& model, const ChartLayout& layout)
{
    if (layout.headerLines().isEmpty())
        return;
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(layout.headerFont());
    painter.setPen(textColourOn(toQColor(model.chartAreaBackground())));
    const QFontMetricsF metrics(layout.headerFont());
    const QRect area = layout.chartArea();
    // The header lines up with the plot's left edge, or sits 8 pixels inside the chart area for a
    // pie. Another 8 pixels stay free on the right: an area from 0, width 400, with the plot at 50
    // leaves 342, and longer lines end in an ellipsis.
    const double left = layout.pie() ? area.left() + 8.0 : layout.plotArea().left();
    const double width = area.left() + area.width() - left - 8.0;
    double baseline = area.top() + 5.0 + metrics.ascent();
    for (const QString& line : layout.headerLines()) {
        painter.drawText(QPointF(left, baseline), metrics.elidedText(line, Qt::ElideRight, width));
        baseline += metrics.lineSpacing();
    }
}

void paintLabel(QPainter& painter, const ChartModel& model, const PlacedLabel& placed)
{
    // A placed label carries an index, not the label, so changes to the label list have to reach
    // the tracker or a stale layout would pair the box with another label.
    const ChartLabel& label = model.labels().Item(placed.index);
    const QColor plot = toQColor(model.plotAreaBackground());
    const QColor ink = label.Interior().ForegroundColor ? toQColor(*label.Interior().ForegroundColor) : textColourOn(plot);
    const QColor frame = blended(ink, plot, 0.35);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Drawn before the box, so the box lies over any part of the connector that runs beneath it.
    // The dot marks the connector's first point.
    if (placed.connector.size() > 1) {
        painter.setPen(QPen(frame, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(placed.connector.data(), static_cast<int>(placed.connector.size()));
        painter.setBrush(frame);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(placed.connector.front(), 1.8, 1.8);
    }
    const int borderType = label.Border().Type;
    const double border = labelBorderWidth(label);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF box = placed.box;
    // The shadow has the box's size, moved by 2 pixels, and is painted first; the background then
    // leaves only a strip at the right and bottom uncovered.
    if (borderType == BorderType::Shadow)
        painter.fillRect(box.translated(2, 2), QColor(0, 0, 0, 45));
    QColor background = label.Interior().BackgroundColor ? toQColor(*label.Interior().BackgroundColor) : plot;
    // Without a colour of its own the label takes the plot's at about 88 percent opacity (225 of
    // 255), so the chart shows through faintly.
    if (!label.Interior().BackgroundColor)
        background.setAlpha(225);
    painter.fillRect(box, background);
    if (border > 0.0) {
        painter.setPen(QPen(frame, border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // A pen straddles its path, so the rectangle is pulled in by half the width: a border of 3
        // is inset by 1.5 and stays within the box.
        const double inset = border / 2.0;
        painter.drawRect(box.adjusted(inset, inset, -inset, -inset));
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(label.Font());
    painter.setPen(ink);
    const QFontMetricsF metrics(label.Font());
    const QPointF text = box.topLeft() + labelTextOffset(label);
    double baseline = text.y() + metrics.ascent();
    for (const QString& line : placed.lines) {
        painter.drawText(QPointF(text.x(), baseline), line);
        baseline += metrics.lineSpacing();
    }
}

} // namespace

void paintChart(QPainter& painter, const ChartModel& model)
{
    // The model must not change during the paint: a later layout() call would then destroy the
    // object behind this reference.
    const ChartLayout& layout = model.layout();
    painter.save();
    paintBackgrounds(painter, model, layout);
    if (layout.pie()) {
        paintPie(painter, model, *layout.pie());
    } else {
        paintGrid(painter, layout, toQColor(model.plotAreaBackground()));
        paintSeries(painter, model, layout);
        paintMarkers(painter, model, layout);
        paintAxes(painter, model, layout);
    }
    paintHeader(painter, model, layout);
    for (const PlacedLabel& placed : layout.labels())
        paintLabel(painter, model, placed);
    painter.restore();
}

} // namespace platform::chart
