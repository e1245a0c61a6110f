/*
 * Draws the series of a chart group as lines, bars, high-low-open-close bars or candles. The three
 * public functions share one pattern: they walk the visible points of each shown series, turn
 * values into pixels through the layout and the given y scale, and skip missing values. Where
 * points stand closer than the pixels can show, they are merged per pixel column, by ColumnReducer
 * for lines and by ColumnExtents for bars and items, which bounds the drawing work by the width of
 * the view. Series and points count from 1, while the value vectors count from 0.
 */
#include "platform/chart/series_painter.h"

#include "platform/chart/chart_group.h"
#include "platform/chart/chart_layout.h"
#include "platform/chart/paint_support.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::chart {
namespace {

// Lines are 1.5 pixels wide where the points stand at least kRoomyLine
// pixels apart; denser lines are drawn one pixel wide, which keeps their
// detail (and is far cheaper to draw).
constexpr double kLineWidth = 1.5;
// Also the width of every line with a pattern, whatever the spacing.
constexpr double kThinLineWidth = 1.0;
constexpr double kRoomyLine = 2.0;
// Edge length of a symbol in pixels, and also the least distance between points at which symbols
// are drawn.
constexpr double kSymbolSize = 5.0;
constexpr double kFullCandleSlot = 3.0;  // pixels per point from which candles get bodies
constexpr double kFullTickSlot = 4.0;    // ... and high-low-open-close bars their ticks
// Pixels of bar width from which bars are drawn one by one; thinner ones are merged by column.
constexpr double kFullBarWidth = 2.0;

// Collects the points of a line run, one pixel column at a time.
class ColumnReducer {
public:
    // Keeps a reference to `out`, which must outlive the reducer. The caller may empty it after a
    // flush and go on adding.
    explicit ColumnReducer(QPolygonF& out) : m_out(out) {}

    // Points must come in order of x, since only the current column is remembered.
    void add(QPointF point)
    {
        // Rounding down rather than towards zero keeps x -0.5 in column -1, apart from column 0.
        const auto column = static_cast<long>(std::floor(point.x()));
        if (m_count > 0 && column != m_column)
            flush();
        if (m_count == 0) {
            m_column = column;
            m_first = m_last = point;
            m_minY = m_maxY = point.y();
        } else {
            m_last = point;
            m_minY = std::min(m_minY, point.y());
            m_maxY = std::max(m_maxY, point.y());
        }
        ++m_count;
    }

    // Writes at most four points for a column: first, smallest y, largest y, last. Heights 50, 20,
    // 80, 60 all come out, while 50, 55, 60 become 50 and 60. Peaks therefore survive, and the
    // line enters and leaves the column at its true heights. Call it at the end of each run, or
    // the last column is lost.
    void flush()
    {
        if (m_count == 0)
            return;
        m_out << m_first;
        if (m_count > 1) {
            if (m_minY < std::min(m_first.y(), m_last.y()))
                m_out << QPointF(m_first.x(), m_minY);
            if (m_maxY > std::max(m_first.y(), m_last.y()))
                m_out << QPointF(m_first.x(), m_maxY);
            m_out << m_last;
        }
        m_count = 0;
    }

private:
    QPolygonF& m_out;
    long m_column = 0;
    QPointF m_first;
    QPointF m_last;
    double m_minY = 0.0;
    double m_maxY = 0.0;
    int m_count = 0;
};

void drawRun(QPainter& painter, const QPolygonF& run)
{
    // A lone value between two gaps has no line segment, so it is drawn as a point to stay
    // visible.
    if (run.size() == 1)
        painter.drawPoint(run.front());
    else if (run.size() > 1)
        painter.drawPolyline(run);
}

// Centres the shape on `at` and draws it with the pen and brush already set on the painter; an
// unknown shape draws nothing.
void drawSymbol(QPainter& painter, QPointF at, int shape)
{
    const double h = kSymbolSize / 2.0;
    switch (shape) {
    case SymbolShape::Dot:
        painter.drawEllipse(at, h, h);
        break;
    case SymbolShape::Box:
        painter.drawRect(QRectF(at.x() - h, at.y() - h, kSymbolSize, kSymbolSize));
        break;
    case SymbolShape::Triangle:
        painter.drawPolygon(QPolygonF{QPointF(at.x(), at.y() - h), QPointF(at.x() + h, at.y() + h), QPointF(at.x() - h, at.y() + h)});
        break;
    case SymbolShape::Diamond:
        painter.drawPolygon(QPolygonF{QPointF(at.x(), at.y() - h), QPointF(at.x() + h, at.y()), QPointF(at.x(), at.y() + h), QPointF(at.x() - h, at.y())});
        break;
    case SymbolShape::Cross:
        painter.drawLine(QPointF(at.x() - h, at.y() - h), QPointF(at.x() + h, at.y() + h));
        painter.drawLine(QPointF(at.x() - h, at.y() + h), QPointF(at.x() + h, at.y() - h));
        break;
    default:
        break;
    }
}

void paintSymbols(QPainter& painter, const ChartLayout& layout, const std::vector<double>& values, const AxisScale& yScale,
                  int shape, const QColor& colour)
{
    // With less than a symbol's width between points, neighbouring symbols would run into each
    // other.
    if (shape == SymbolShape::None || layout.x().scale.pixelsPerUnit() < kSymbolSize)
        return;
    // Pen and brush stay changed on return; paintLineGroup sets both again for the next series.
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(colour);
    // A series can be shorter than the view, so its own length limits the walk as well.
    const int last = std::min(layout.lastVisiblePoint(), static_cast<int>(values.size()));
    for (int p = layout.firstVisiblePoint(); p <= last; ++p) {
        const double value = values[static_cast<std::size_t>(p - 1)];
        if (isValue(value))
            drawSymbol(painter, QPointF(layout.x().scale.toPixel(p), yScale.toPixel(value)), shape);
    }
}

void paintLineSeries(QPainter& painter, const ChartLayout& layout, const std::vector<double>& values, const AxisScale& yScale)
{
    // One point beyond each end of the view, so the line runs to the edges.
    const int first = std::max(1, layout.firstVisiblePoint() - 1);
    const int last = std::min(static_cast<int>(values.size()), layout.lastVisiblePoint() + 1);
    QPolygonF run;
    ColumnReducer reducer(run);
    for (int p = first; p <= last; ++p) {
        const double value = values[static_cast<std::size_t>(p - 1)];
        // A missing value breaks the line. The reducer must be flushed before the run is drawn, so
        // that the column before the gap is included, and the run is emptied so that the next one
        // does not connect to it.
        if (!isValue(value)) {
            reducer.flush();
            drawRun(painter, run);
            run.clear();
            continue;
        }
        reducer.add(QPointF(layout.x().scale.toPixel(p), yScale.toPixel(value)));
    }
    // The last run has no gap after it to trigger this.
    reducer.flush();
    drawRun(painter, run);
}

// Tallest extent per pixel column, for bars and candles too thin to draw one by one.
class ColumnExtents {
public:
    // Compares with the last column only, so x must not decrease between calls. Each column then
    // appears once and is filled once, which keeps a translucent colour from building up where
    // several bars of a series share a pixel.
    void add(double x, double top, double bottom)
    {
        const auto column = static_cast<int>(std::floor(x));
        if (!m_columns.empty() && m_columns.back().column == column) {
            m_columns.back().top = std::min(m_columns.back().top, top);
            m_columns.back().bottom = std::max(m_columns.back().bottom, bottom);
        } else {
            m_columns.push_back({column, top, bottom});
        }
    }

    void fill(QPainter& painter, const QColor& colour) const
    {
        for (const Column& each : m_columns) {
            // Rounds outwards and keeps at least one pixel: an extent from 10.4 to 12.2 fills rows
            // 10 to 12.
            const int top = static_cast<int>(std::floor(each.top));
            const int bottom = static_cast<int>(std::ceil(each.bottom));
            painter.fillRect(QRect(each.column, top, 1, std::max(1, bottom - top)), colour);
        }
    }

private:
    struct Column {
        int column;
        double top;
        double bottom;
    };
    std::vector<Column> m_columns;
};

} // namespace

void paintLineGroup(QPainter& painter, const ChartLayout& layout, const ChartGroup& group, const AxisScale& yScale)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // Decided once for the whole group, because all its series share the same x scale.
    const bool roomy = layout.x().scale.pixelsPerUnit() >= kRoomyLine;
    for (int s = 1; s <= group.seriesCount(); ++s) {
        if (!group.isSeriesShown(s))
            continue;
        const ChartStyle* style = group.styleOf(s);
        // A series without a style is drawn solid and gets no symbols.
        const int pattern = style ? style->linePattern() : LinePattern::Solid;
        const QColor colour = group.seriesColour(s);
        // Only a solid line with roomy points gets the wider pen; patternedPen makes the thin one
        // cosmetic.
        painter.setPen(patternedPen(colour, pattern == LinePattern::Solid && roomy ? kLineWidth : kThinLineWidth, pattern));
        paintLineSeries(painter, layout, group.values(s), yScale);
        if (style)
            paintSymbols(painter, layout, group.values(s), yScale, style->symbolShape(), colour);
        painter.setBrush(Qt::NoBrush);
    }
}

void paintBarGroup(QPainter& painter, const ChartLayout& layout, const ChartGroup& group, const AxisScale& yScale)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const SlotGeometry geometry = layout.slotGeometry(group);
    // Bars grow from zero or, when the axis does not contain it, from the end of the axis nearest
    // to zero: an axis from 50 to 100 starts them at 50, one from -20 to -5 at -5.
    const double base = yScale.toPixel(std::clamp(0.0, yScale.lo(), yScale.hi()));
    const bool oneByOne = geometry.barWidth >= kFullBarWidth;
    // From 5 pixels on, one pixel is left as a gap between bars: 12.6 gives 11, while 4.9 still
    // gives 4.
    const int width = std::max(1, static_cast<int>(std::floor(geometry.barWidth - (geometry.barWidth >= 5.0 ? 1.0 : 0.0))));
    for (int s = 1; s <= group.seriesCount(); ++s) {
        if (!group.isSeriesShown(s))
            continue;
        QColor colour = group.seriesColour(s);
        // Slightly translucent, so that what lies behind a bar shows through.
        colour.setAlpha(215);
        const auto& values = group.values(s);
        const int last = std::min(layout.lastVisiblePoint(), static_cast<int>(values.size()));
        ColumnExtents columns;
        for (int p = layout.firstVisiblePoint(); p <= last; ++p) {
            const double value = values[static_cast<std::size_t>(p - 1)];
            if (!isValue(value))
                continue;
            // Ordering the two pixels lets a value below the base hang down from it with the same
            // code.
            const double top = std::min(yScale.toPixel(value), base);
            const double bottom = std::max(yScale.toPixel(value), base);
            const double centre = layout.barCentre(group, s, p);
            if (!oneByOne) {
                columns.add(centre, top, bottom);
                continue;
            }
            const int left = static_cast<int>(std::lround(centre - width / 2.0));
            const int y0 = static_cast<int>(std::lround(top));
            const int y1 = static_cast<int>(std::lround(bottom));
            // The minimum height keeps a bar visible when its value equals the base.
            painter.fillRect(QRect(left, y0, width, std::max(1, y1 - y0)), colour);
        }
        columns.fill(painter, colour);
    }
}

void paintItemGroup(QPainter& painter, const ChartLayout& layout, const ChartGroup& group, const AxisScale& yScale,
                    const QColor& hollowFill)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const SlotGeometry geometry = layout.slotGeometry(group);
    const bool candles = group.chartType() == ChartType::Candle;
    const bool oneByOne = geometry.slot >= (candles ? kFullCandleSlot : kFullTickSlot);
    // The body is later 2 * half + 1 wide, an odd number, so that the one-pixel wick sits in its
    // middle: body widths 7 and 8 both give half 3 and a body of 7.
    const int half = std::max(0, static_cast<int>(std::floor((geometry.bodyWidth - 1.0) / 2.0)));
    // Length of the open and close ticks, 35 percent of the slot: a slot of 10 gives 3 pixels.
    const int tick = std::max(1, static_cast<int>(std::floor(geometry.slot * 0.35)));
    // High-low-open-close bars thicken as they get room; candles keep a fine wick.
    const int stroke = candles ? 1 : std::clamp(static_cast<int>(geometry.slot / 7.0), 1, 3);
    // An item takes four series in the order high, low, open, close. Up to three series left over
    // at the end are not drawn, and the first series alone decides whether the item is shown.
    for (int high = 1; high + 3 <= group.seriesCount(); high += 4) {
        if (!group.isSeriesShown(high))
            continue;
        // The first series number becomes the item number: 1 gives 1, 5 gives 2.
        const QColor colour = group.itemColour((high + 3) / 4);
        const int last = std::min(layout.lastVisiblePoint(), group.pointCount(high));
        ColumnExtents columns;
        for (int p = layout.firstVisiblePoint(); p <= last; ++p) {
            const double hi = group.y(high, p), lo = group.y(high + 1, p);
            const double open = group.y(high + 2, p), close = group.y(high + 3, p);
            // The extent is taken over all four values, so an open or close beyond high or low
            // still lies on the bar.
            ValueExtent range;
            for (double v : {hi, lo, open, close})
                range.include(v);
            if (range.isEmpty())
                continue;
            const double x = layout.x().scale.toPixel(p);
            const double top = yScale.toPixel(range.max), bottom = yScale.toPixel(range.min);
            if (!oneByOne) {
                columns.add(x, top, bottom);
                continue;
            }
            // Left edge of the stroke, centred on x: with a stroke of 3 and x 100.4 it is 99,
            // covering columns 99 to 101.
            const int cx = static_cast<int>(std::floor(x - (stroke - 1) / 2.0));
            const int y0 = static_cast<int>(std::lround(top)), y1 = static_cast<int>(std::lround(bottom));
            // The added 1 includes the pixel rows of both ends: from 20 to 30 makes 11 rows. For a
            // candle this wick must come first, since the body is painted over it.
            painter.fillRect(QRect(cx, y0, stroke, std::max(1, y1 - y0 + 1)), colour);
            // Without both open and close, only the vertical stroke is drawn.
            if (!isValue(open) || !isValue(close))
                continue;
            const int yOpen = static_cast<int>(std::lround(yScale.toPixel(open)));
            const int yClose = static_cast<int>(std::lround(yScale.toPixel(close)));
            if (!candles) {
                // Centres the thickness of a tick on its price. The open tick ends at the left of
                // the stroke and the close tick begins at its right.
                const int offset = (stroke - 1) / 2;
                painter.fillRect(QRect(cx - tick, yOpen - offset, tick, stroke), colour);
                painter.fillRect(QRect(cx + stroke, yClose - offset, tick, stroke), colour);
                continue;
            }
            const QRect body(cx - half, std::min(yOpen, yClose), 2 * half + 1, std::max(1, std::abs(yOpen - yClose) + 1));
            // A candle that closes at or above its open is hollow, but only from 3 by 3 pixels,
            // where a one-pixel outline still leaves an inside. Smaller ones are filled like
            // falling candles; an equal open and close gives a body one row high.
            if (close >= open && body.width() >= 3 && body.height() >= 3) {
                painter.fillRect(body, colour);
                // A body of 7 by 9 gets an inside of 5 by 7, which also covers the wick within it.
                painter.fillRect(body.adjusted(1, 1, -1, -1), hollowFill);
            } else {
                painter.fillRect(body, colour);
            }
        }
        // Holds nothing when the items were drawn one by one, so this then paints nothing.
        columns.fill(painter, colour);
    }
}

} // namespace platform::chart
