// The picks of ChartModel: what data lies under a pixel, and which point of
// a chart group is nearest to it. Distances are measured in pixels to what
// is drawn: a line point itself, a bar or a candle (0 anywhere on it).
#include "platform/chart/chart_model.h"

#include "platform/chart/chart_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform::chart {
namespace {

constexpr double kMinimumHitWidth = 3.0; // pixels, so that thin bars and candles can be hit

// The best hit so far. Series count from 1, so series 0 with an infinite distance means that
// nothing has been offered.
struct Candidate {
    int series = 0;
    int point = 0;
    double distance = INFINITY;

    void offer(int s, int p, double d)
    {
        // The strict comparison keeps the first of equally near hits. Where two bars overlap under
        // the pixel, both at distance 0, the one visited first, from the lower series, wins.
        if (d < distance) {
            series = s;
            point = p;
            distance = d;
        }
    }
};

double distanceToRect(QPointF pixel, double left, double top, double right, double bottom)
{
    // Each term is 0 while the pixel lies between the two edges, so the distance is 0 inside the
    // rectangle. A pixel 3 left of it and 4 above it gives 5.
    const double dx = std::max({left - pixel.x(), 0.0, pixel.x() - right});
    const double dy = std::max({top - pixel.y(), 0.0, pixel.y() - bottom});
    return std::hypot(dx, dy);
}

// Calls visit(series, point, value) for every set value of every shown
// series at the points the plot shows.
template <typename Visit> void forEachVisibleValue(const ChartGroup& group, const ChartLayout& layout, Visit visit)
{
    const int first = layout.firstVisiblePoint();
    for (int s = 1; s <= group.seriesCount(); ++s) {
        if (!group.isSeriesShown(s))
            continue;
        const auto& values = group.values(s);
        // Series may differ in length, so the visible range is cut to this one's. Points count
        // from 1 and the vector from 0, which also means the first visible point must be at least
        // 1.
        const int last = std::min(layout.lastVisiblePoint(), static_cast<int>(values.size()));
        for (int p = first; p <= last; ++p) {
            const double value = values[static_cast<std::size_t>(p - 1)];
            if (isValue(value))
                visit(s, p, value);
        }
    }
}

void pickLinePoints(const ChartGroup& group, const ChartLayout& layout, const AxisScale& yScale, QPointF pixel, Candidate& best)
{
    // Half a pixel of slack keeps points that lie on the plot's top or bottom edge pickable
    // despite rounding.
    const QRectF plot = layout.plotArea().adjusted(-0.5, -0.5, 0.5, 0.5);
    forEachVisibleValue(group, layout, [&](int s, int p, double value) {
        const double dx = layout.x().scale.toPixel(p) - pixel.x();
        // The full distance cannot be less than its horizontal part, so with a best of 5 a point 6
        // pixels to the side is skipped before its value is converted.
        if (std::abs(dx) >= best.distance)
            return;
        const double y = yScale.toPixel(value);
        if (y < plot.top() || y > plot.bottom())
            return;
        best.offer(s, p, std::hypot(dx, y - pixel.y()));
    });
}

void pickBars(const ChartGroup& group, const ChartLayout& layout, const AxisScale& yScale, QPointF pixel, Candidate& best)
{
    const SlotGeometry geometry = layout.slotGeometry(group);
    // A bar 1 pixel wide is treated as 3 wide, reaching 1.5 to each side of its centre.
    const double halfWidth = std::max(geometry.barWidth, kMinimumHitWidth) / 2.0;
    // Bars start at zero, or at the nearest end of the axis when zero is off it: on an axis from
    // 50 to 100 the base is at 50.
    const double base = yScale.toPixel(std::clamp(0.0, yScale.lo(), yScale.hi()));
    forEachVisibleValue(group, layout, [&](int s, int p, double value) {
        const double centre = layout.barCentre(group, s, p);
        if (std::abs(centre - pixel.x()) - halfWidth >= best.distance)
            return;
        // For a negative value this edge lies on the other side of the base, so min and max below
        // put the two edges in order. The clamp limits the hit area to the part of the bar inside
        // the plot.
        const double top = std::clamp(yScale.toPixel(value), layout.plotArea().top(), layout.plotArea().bottom());
        best.offer(s, p, distanceToRect(pixel, centre - halfWidth, std::min(top, base), centre + halfWidth, std::max(top, base)));
    });
}

void pickItems(const ChartGroup& group, const ChartLayout& layout, const AxisScale& yScale, QPointF pixel, Candidate& best)
{
    const double halfWidth = std::max(layout.slotGeometry(group).bodyWidth, kMinimumHitWidth) / 2.0;
    const int first = layout.firstVisiblePoint();
    const QRectF plot = layout.plotArea();
    // An item takes four consecutive series, starting at 1, 5, 9 and so on, and leftovers are
    // ignored: with 6 series only 1 to 4 form an item. The first of the four decides whether the
    // item is shown and how many points it has.
    for (int high = 1; high + 3 <= group.seriesCount(); high += 4) {
        if (!group.isSeriesShown(high))
            continue;
        const int last = std::min(layout.lastVisiblePoint(), group.pointCount(high));
        for (int p = first; p <= last; ++p) {
            const double centre = layout.x().scale.toPixel(p);
            if (std::abs(centre - pixel.x()) - halfWidth >= best.distance)
                continue;
            ValueExtent extent;
            // The hit box spans the lowest to the highest of the four values, whichever series
            // holds them: 12, 8, 9 and 11 give 8 to 12.
            for (int s = high; s < high + 4; ++s)
                extent.include(group.y(s, p));
            if (extent.isEmpty())
                continue;
            const double top = std::clamp(yScale.toPixel(extent.max), plot.top(), plot.bottom());
            const double bottom = std::clamp(yScale.toPixel(extent.min), plot.top(), plot.bottom());
            best.offer(high, p, distanceToRect(pixel, centre - halfWidth, top, centre + halfWidth, bottom));
        }
    }
}

} // namespace

DataPosition ChartModel::pixelToData(int groupNumber, int x, int y) const
{
    group(groupNumber); // refuses a group that does not exist
    const ChartLayout& geometry = layout();
    const QPointF pixel(x, y);
    // Both values are computed for pixels outside the plot too; the region tells the caller where
    // the pixel lies.
    return {geometry.x().scale.toValue(pixel.x()), geometry.axisOfGroup(groupNumber).scale.toValue(pixel.y()),
            geometry.region(pixel)};
}

PointPick ChartModel::pickNearestPoint(int groupNumber, int x, int y) const
{
    const ChartGroup& target = group(groupNumber);
    const ChartLayout& geometry = layout();
    const QPointF pixel(x, y);
    const AxisScale& yScale = geometry.axisOfGroup(groupNumber).scale;
    Candidate best;
    switch (target.chartType()) {
    case ChartType::Line:
        pickLinePoints(target, geometry, yScale, pixel, best);
        break;
    case ChartType::Bar:
        pickBars(target, geometry, yScale, pixel, best);
        break;
    case ChartType::HiLoOpenClose:
    case ChartType::Candle:
        pickItems(target, geometry, yScale, pixel, best);
        break;
    // Other chart types offer no candidate and end in the empty pick below.
    default:
        break;
    }
    PointPick pick;
    // Set before the early return, so the caller learns the region even when there is no point to
    // pick.
    pick.region = geometry.region(pixel);
    if (best.series == 0) {
        pick.distance = INT_MAX;
        return pick;
    }
    pick.series = best.series;
    pick.point = best.point;
    // Rounds to whole pixels, 2.5 becoming 3, and limits the long before the cast, since a long
    // can be wider than an int.
    pick.distance = static_cast<int>(std::min(std::lround(best.distance), static_cast<long>(INT_MAX)));
    return pick;
}

} // namespace platform::chart
