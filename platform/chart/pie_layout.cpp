/*
 * Computes the group, centre, radius and slices of a pie. The order of steps in layOutPie matters:
 * small slices are gathered before sorting, so that "Other" can be put last, and angles are given
 * out only once the order is final. The radius is what the plot area leaves after the room
 * measured for the labels.
 */
#include "platform/chart/pie_layout.h"

#include "platform/chart/chart_model.h"
#include "platform/chart/label_placement.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {
namespace {

// The pie keeps this radius in pixels even where its labels leave less room.
constexpr double kMinimumRadius = 8.0;

// Group 2 is taken without a check when group 1 is not a pie, so the caller must know that one of
// them is.
int pieGroup(const ChartModel& model)
{
    return model.group(1).chartType() == ChartType::Pie ? 1 : 2;
}

// The angles stay 0 until layOutPie fills them in. Dropping missing, zero and negative values here
// keeps the later totals positive whenever there is a slice.
std::vector<PieSlice> sliceValues(const ChartGroup& group)
{
    std::vector<PieSlice> slices;
    for (int s = 1; s <= group.seriesCount(); ++s) {
        const double value = group.y(s, 1);
        if (group.isSeriesShown(s) && isValue(value) && value > 0.0)
            slices.push_back({s, value, 0.0, 0.0, group.seriesColour(s)});
    }
    return slices;
}

void gatherOther(std::vector<PieSlice>& slices, double thresholdPercent)
{
    // Written as a negation so that a threshold that is not a number also turns gathering off.
    if (!(thresholdPercent > 0.0))
        return;
    // Shares refer to the total before anything is removed. With values 60, 30, 6 and 4 and a
    // threshold of 10, the last two form an "Other" slice of 10; a share equal to the threshold
    // stays on its own.
    double total = 0.0;
    for (const PieSlice& slice : slices)
        total += slice.value;
    PieSlice other{0, 0.0, 0.0, 0.0, otherSliceColour()};
    int gathered = 0;
    std::erase_if(slices, [&](const PieSlice& slice) {
        if (slice.value / total * 100.0 >= thresholdPercent)
            return false;
        other.value += slice.value;
        ++gathered;
        return true;
    });
    if (gathered > 0)
        slices.push_back(other);
}

void sortSlices(std::vector<PieSlice>& slices, int order)
{
    // The "Other" slice always closes the circle.
    const auto end = std::stable_partition(slices.begin(), slices.end(), [](const PieSlice& s) { return s.series != 0; });
    // Any other order keeps the series order, and equal values keep it too.
    if (order == PieOrder::Descending)
        std::stable_sort(slices.begin(), end, [](const PieSlice& a, const PieSlice& b) { return a.value > b.value; });
    else if (order == PieOrder::Ascending)
        std::stable_sort(slices.begin(), end, [](const PieSlice& a, const PieSlice& b) { return a.value < b.value; });
}

// Room beside and above the pie that its shown slice labels need.
QSizeF labelRoom(const ChartModel& model, int group)
{
    QSizeF room(0.0, 0.0);
    const ChartLabels& labels = model.labels();
    for (int i = 1; i <= labels.Count(); ++i) {
        const ChartLabel& label = labels.Item(i);
        if (!label.IsShowing() || label.AttachMethod() != AttachMethod::DataPoint || label.AttachDataIndex().ChartGroup != group)
            continue;
        // Measured without a width limit, so the text counts at its full unbroken width.
        const QSizeF box = labelBoxSize(label, labelLines(label));
        room.setWidth(std::max(room.width(), box.width() + label.Offset() + kPieLeaderLength + 4.0));
        room.setHeight(std::max(room.height(), box.height() / 2.0 + label.Offset() * 0.6 + 2.0));
    }
    return room;
}

} // namespace

QColor otherSliceColour()
{
    return QColor(196, 196, 200);
}

PieLayout layOutPie(const ChartModel& model, const ChartLayout& layout)
{
    PieLayout pie;
    pie.group = pieGroup(model);
    const QRectF plot = layout.plotArea();
    pie.centre = plot.center();
    const QSizeF room = labelRoom(model, pie.group);
    // A plot of 400 by 300 with label room of 80 by 20 gives min(120, 130) = 120.
    pie.radius = std::max(kMinimumRadius, std::min(plot.width() / 2.0 - room.width(), plot.height() / 2.0 - room.height()));

    pie.slices = sliceValues(model.group(pie.group));
    gatherOther(pie.slices, model.pieOtherThreshold());
    sortSlices(pie.slices, model.pieSortOrder());
    double total = 0.0;
    for (const PieSlice& slice : pie.slices)
        total += slice.value;
    // 90 degrees is twelve o'clock and negative spans run clockwise. Values 60, 30 and 10 start at
    // 90, -126 and -234. Without slices the loop does not run, so nothing is divided by a zero
    // total.
    double angle = 90.0;
    for (PieSlice& slice : pie.slices) {
        slice.startAngle = angle;
        slice.spanAngle = -360.0 * slice.value / total;
        angle += slice.spanAngle;
    }
    return pie;
}

} // namespace platform::chart
