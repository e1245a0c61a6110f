/*
 * Turns the showing labels of a chart into boxes, text lines and connector points in pixels, with
 * y growing downwards. placeLabels walks the labels once, breaking and measuring each before
 * anchoring it, because the anchor arithmetic needs the size of the box. Coordinate and data point
 * labels are placed during the walk; pie labels are only planned there and are spread side by side
 * afterwards, since their positions depend on one another. A final sort restores label order.
 */
#include "platform/chart/label_placement.h"

#include "platform/chart/chart_model.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform::chart {
namespace {

// Pixels left free between two labels when one is moved out of the other's way.
constexpr double kLabelGap = 2.0;
// Upper limit on the moves clearOf makes for one label; after that many it returns the box where
// it stands, even if it still overlaps.
constexpr int kMaxNudges = 50;
// Beyond this many labels on data points, labels are no longer moved out of
// each other's way (that would cost time growing with the square of their number).
constexpr std::size_t kMostSpreadLabels = 200;

// `line` broken into lines of at most `width` pixels in `font`: at spaces,
// and anywhere in a word wider than that on its own.
QStringList brokenLine(const QString& line, const QFont& font, double width)
{
    // The usual case needs no layout. An infinite `width` ends here too, so such a line is never
    // broken.
    if (QFontMetricsF(font).horizontalAdvance(line) <= width)
        return {line};
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
        // The width left for text can be zero or negative when the chart is narrower than a
        // label's padding, hence the lower limit of one pixel.
        part.setLineWidth(std::max(width, 1.0));
        QString text = line.mid(part.textStart(), part.textLength());
        // The spaces where the line breaks are not drawn.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        lines << text;
    }
    layout.endLayout();
    return lines;
}

// The box of a label of `size` standing by `anchor` around `point`.
QRectF anchoredBox(QPointF point, QSizeF size, int anchor, int offset)
{
    // Auto replaces whatever other bits are set and stands for above right. Further down, Above
    // wins over Below and Left over Right; a direction with neither bit centres the box on the
    // point.
    if (anchor & Anchor::Auto)
        anchor = Anchor::Above | Anchor::Right;
    const bool above = anchor & Anchor::Above;
    const bool below = !above && (anchor & Anchor::Below);
    const bool left = anchor & Anchor::Left;
    const bool right = !left && (anchor & Anchor::Right);
    // A negative offset counts as 0. For a diagonal anchor the offset is measured along the
    // diagonal, so each axis gets its share: an offset of 10 moves the box about 7.07 pixels
    // sideways and 7.07 up or down.
    double distance = std::max(0, offset);
    if ((above || below) && (left || right))
        distance *= M_SQRT1_2;
    const double x = left ? point.x() - distance - size.width() : right ? point.x() + distance : point.x() - size.width() / 2.0;
    const double y = above ? point.y() - distance - size.height() : below ? point.y() + distance : point.y() - size.height() / 2.0;
    return QRectF(QPointF(x, y), size);
}

// The box turned to the other side of `point` where it leaves `bounds`.
QRectF turnedInside(QRectF box, QPointF point, const QRectF& bounds)
{
    // Mirrors the box about the point, which keeps its distance. With the point at x 30 and a box
    // from -15 to 25, the left edge moves to 60 - 25 = 35, again 5 pixels from the point. A box
    // centred on the point has no other side and stays.
    if (box.left() < bounds.left() && box.center().x() < point.x())
        box.moveLeft(2.0 * point.x() - box.right());
    else if (box.right() > bounds.right() && box.center().x() > point.x())
        box.moveRight(2.0 * point.x() - box.left());
    // The same for the vertical direction, decided separately, so a box in a corner can turn both
    // ways.
    if (box.top() < bounds.top() && box.center().y() < point.y())
        box.moveTop(2.0 * point.y() - box.bottom());
    else if (box.bottom() > bounds.bottom() && box.center().y() > point.y())
        box.moveBottom(2.0 * point.y() - box.top());
    return box;
}

// Shifts the box into `bounds` without resizing it. Left is checked after right and top after
// bottom, so a box larger than the bounds ends flush with the left or top edge and the start of
// its text stays in view.
QRectF keptInside(QRectF box, const QRectF& bounds)
{
    if (box.right() > bounds.right())
        box.moveRight(bounds.right());
    if (box.left() < bounds.left())
        box.moveLeft(bounds.left());
    if (box.bottom() > bounds.bottom())
        box.moveBottom(bounds.bottom());
    if (box.top() < bounds.top())
        box.moveTop(bounds.top());
    return box;
}

// Joins the point to the closest spot of the box. Clamping yields the point itself when it lies
// inside the box, so the length is 0 and no line results; the same goes for gaps under one pixel.
std::vector<QPointF> straightConnector(QPointF point, const QRectF& box)
{
    const QPointF nearest(std::clamp(point.x(), box.left(), box.right()), std::clamp(point.y(), box.top(), box.bottom()));
    if (QLineF(point, nearest).length() < 1.0)
        return {};
    return {point, nearest};
}

// Moves `box` up or down (away from its point) until it overlaps none of `taken`.
QRectF clearOf(QRectF box, QPointF point, const std::vector<QRectF>& taken)
{
    // The direction is fixed before the first move. Each move then carries the box strictly
    // further the same way, so it cannot swing back and forth between two neighbours. A box level
    // with its point goes down.
    const bool upwards = box.center().y() < point.y();
    for (int nudge = 0; nudge < kMaxNudges; ++nudge) {
        const auto hit = std::find_if(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(box); });
        if (hit == taken.end())
            break;
        // An obstacle from y 80 to 96 puts the bottom of a rising box at 78. The new place may hit
        // another box, so the search starts again over all of `taken`.
        if (upwards)
            box.moveBottom(hit->top() - kLabelGap);
        else
            box.moveTop(hit->bottom() + kLabelGap);
    }
    return box;
}

// A pie label between planning and placing. Spreading moves `box` vertically only; the arc point
// and the elbow keep their planned positions.
struct PieLabelPlan {
    int index = 0;
    QPointF arcPoint;
    QPointF elbow;
    QRectF box;
    QStringList lines;
    bool rightSide = true;
    bool connected = true;
};

std::optional<PieLabelPlan> planPieLabel(int index, const ChartLabel& label, const QStringList& lines,
                                         const PieLayout& pie)
{
    // Without a slice for its series, for example one gathered into "Other", the label gets no
    // plan and is not drawn.
    const PieSlice* slice = pie.slice(label.AttachDataIndex().Series);
    if (!slice)
        return std::nullopt;
    // Slice angles are degrees counted anticlockwise from three o'clock, and the sine is negated
    // because y grows downwards. A first slice of a quarter starts at 90 and spans -90, so its
    // middle is 45 degrees and the direction is about (0.71, -0.71), up and to the right.
    const double middle = (slice->startAngle + slice->spanAngle / 2.0) * M_PI / 180.0;
    const QPointF direction(std::cos(middle), -std::sin(middle));
    PieLabelPlan plan;
    plan.index = index;
    plan.arcPoint = pie.centre + direction * pie.radius;
    plan.elbow = pie.centre + direction * (pie.radius + std::max(0, label.Offset()));
    plan.rightSide = direction.x() >= 0.0;
    plan.connected = label.IsConnected();
    plan.lines = lines;
    const QSizeF size = labelBoxSize(label, lines);
    // The box begins one leader length beyond the elbow, on the side away from the pie, and is
    // centred vertically on the elbow.
    const double boxX = plan.rightSide ? plan.elbow.x() + kPieLeaderLength : plan.elbow.x() - kPieLeaderLength - size.width();
    plan.box = QRectF(QPointF(boxX, plan.elbow.y() - size.height() / 2.0), size);
    return plan;
}

// Spreads the labels of one side of the pie so that none overlaps another,
// keeping them inside `bounds` as far as they fit.
void spreadVertically(std::vector<PieLabelPlan*>& side, const QRectF& bounds)
{
    // Both passes below compare a box only with its neighbour, so they depend on this order from
    // top to bottom.
    std::sort(side.begin(), side.end(), [](const PieLabelPlan* a, const PieLabelPlan* b) { return a->box.center().y() < b->box.center().y(); });
    // The first pass pushes boxes down, the second pulls them back up from the lower edge. With
    // bounds from 0 to 100, boxes 70-90, 75-95 and 85-105 first become 70-90, 92-112 and 114-134,
    // then 36-56, 58-78 and 80-100. Labels too tall together for the bounds run out at the top.
    double floor = bounds.top();
    for (PieLabelPlan* plan : side) {
        if (plan->box.top() < floor)
            plan->box.moveTop(floor);
        floor = plan->box.bottom() + kLabelGap;
    }
    double ceiling = bounds.bottom();
    for (auto it = side.rbegin(); it != side.rend(); ++it) {
        PieLabelPlan* plan = *it;
        if (plan->box.bottom() > ceiling)
            plan->box.moveBottom(ceiling);
        ceiling = plan->box.top() - kLabelGap;
    }
}

PlacedLabel placedPieLabel(const PieLabelPlan& plan)
{
    // The leader meets the edge of the box that faces the pie. Its last part is level with the
    // middle of the box after spreading, so the slanted part from the arc takes up any vertical
    // move.
    const double edgeX = plan.rightSide ? plan.box.left() : plan.box.right();
    const double y = plan.box.center().y();
    if (!plan.connected)
        return {plan.index, plan.box, {}, plan.lines};
    const double elbowX = plan.rightSide ? std::min(plan.elbow.x(), edgeX) : std::max(plan.elbow.x(), edgeX);
    return {plan.index, plan.box, {plan.arcPoint, QPointF(elbowX, y), QPointF(edgeX, y)}, plan.lines};
}

void placePieLabels(const std::vector<PieLabelPlan>& plans, const ChartLayout& layout, std::vector<PlacedLabel>& placed)
{
    // A copy, because spreading moves the boxes. The two sides hold pointers into it, so it must
    // not grow or be reordered while they are in use.
    std::vector<PieLabelPlan> spread = plans;
    std::vector<PieLabelPlan*> left;
    std::vector<PieLabelPlan*> right;
    for (PieLabelPlan& plan : spread)
        (plan.rightSide ? right : left).push_back(&plan);
    const QRectF bounds = QRectF(layout.chartArea()).adjusted(2, 2, -2, -2);
    spreadVertically(left, bounds);
    spreadVertically(right, bounds);
    for (const PieLabelPlan& plan : spread)
        placed.push_back(placedPieLabel(plan));
}

} // namespace

double labelBorderWidth(const ChartLabel& label)
{
    // A border of any type is at least one pixel wide, even when its width is set to 0.
    return label.Border().Type == BorderType::None ? 0.0 : std::max(1, label.Border().Width);
}

QPointF labelTextOffset(const ChartLabel& label)
{
    const double border = labelBorderWidth(label);
    return QPointF(border + kLabelPaddingX, border + kLabelPaddingY);
}

QStringList labelLines(const ChartLabel& label, double widest)
{
    QString text = label.Text();
    // Removing carriage returns lets text with "\r\n" line ends split the same way as text with
    // "\n".
    text.remove(QLatin1Char('\r'));
    // Frame and padding take room on both sides: with a border of 1, a limit of 200 leaves 190
    // pixels for the text.
    const double textWidth = widest - 2.0 * labelTextOffset(label).x();
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines << brokenLine(line, label.Font(), textWidth);
    return lines;
}

QSizeF labelBoxSize(const ChartLabel& label, const QStringList& lines)
{
    const QFontMetricsF metrics(label.Font());
    double width = 0.0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const QPointF inset = labelTextOffset(label);
    // Rounded up to whole pixels so that the text is not cut: 50.3 pixels of text with a border of
    // 1 need 60.3 and get 61.
    return QSizeF(std::ceil(width + 2.0 * inset.x()), std::ceil(lines.size() * metrics.lineSpacing() + 2.0 * inset.y()));
}

std::vector<PlacedLabel> placeLabels(const ChartModel& model, const ChartLayout& layout)
{
    std::vector<PlacedLabel> placed;
    std::vector<PieLabelPlan> pieLabels;
    std::vector<QRectF> pointBoxes;
    const QRectF plot = layout.plotArea();
    const QRectF control = QRectF(layout.controlRect());
    // No label is drawn wider than the chart (a chart not given a size yet draws nothing).
    const double widest = control.width() > 0.0 ? control.width() : std::numeric_limits<double>::infinity();
    const ChartLabels& labels = model.labels();
    for (int i = 1; i <= labels.Count(); ++i) {
        const ChartLabel& label = labels.Item(i);
        if (!label.IsShowing() || label.Text().isEmpty())
            continue;
        const QStringList lines = labelLines(label, widest);
        const QSizeF size = labelBoxSize(label, lines);
        // A label at coordinates may stand anywhere in the control. Its box is not added to
        // `pointBoxes`, so data point labels do not move out of its way.
        if (label.AttachMethod() != AttachMethod::DataPoint) {
            const QPointF point(label.AttachCoord().x, label.AttachCoord().y);
            placed.push_back(
                {i, keptInside(anchoredBox(point, size, label.Anchor(), label.Offset()), control), {}, lines});
            continue;
        }
        const LabelDataIndex& at = label.AttachDataIndex();
        // Once the layout has a pie, a data point label of another group is dropped here.
        if (layout.pie()) {
            if (at.ChartGroup == layout.pie()->group) {
                if (auto plan = planPieLabel(i, label, lines, *layout.pie()))
                    pieLabels.push_back(*plan);
            }
            continue;
        }
        const std::optional<QPointF> point = layout.attachmentPixel(model, at.ChartGroup, at.Series, at.Point);
        if (!point)
            continue;
        QRectF box = turnedInside(anchoredBox(*point, size, label.Anchor(), label.Offset()), *point, plot);
        box = keptInside(box, plot);
        // A label moved clear of others may leave the plot area but is held inside the chart area.
        // Past the limit the box stays where the plot area put it.
        if (pointBoxes.size() < kMostSpreadLabels)
            box = keptInside(clearOf(box, *point, pointBoxes), QRectF(layout.chartArea()));
        pointBoxes.push_back(box);
        placed.push_back(
            {i, box, label.IsConnected() ? straightConnector(*point, box) : std::vector<QPointF>{}, lines});
    }
    placePieLabels(pieLabels, layout, placed);
    // Pie labels were appended after all others. Each label is placed at most once, so the indexes
    // are distinct and the order is definite.
    std::sort(placed.begin(), placed.end(), [](const PlacedLabel& a, const PlacedLabel& b) { return a.index < b.index; });
    return placed;
}

} // namespace platform::chart
