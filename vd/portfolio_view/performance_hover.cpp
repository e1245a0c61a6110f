/*
 * Turns a pointer position into a chart point and brings the marker, the labels and the header to
 * that point. The labels are moved first because their texts form the read-out, from which
 * performanceHeader then makes the header text and the top margin of the plot area.
 */
#include "vd/portfolio_view/performance_hover.h"

#include "platform/chart/chart_model.h"
#include "vd/core/UTIL_modString.h"
#include "vd/portfolio_view/modPortfolioCharting.h"

#include <algorithm>
#include <cmath>

namespace vd {

namespace {

using namespace platform::chart;

// The day under the pointer, kept within the points the lines reach.
int pointedDay(const ChartModel& chart, int px, int py)
{
    double x = chart.pixelToData(1, px, py).x;
    // A pointer beside the plot counts as the first or last day of the axis. Truncating comes
    // after that, so 5.9 still means day 5.
    x = std::min(x, chart.xAxis().max());
    x = std::max(x, chart.xAxis().min());
    return static_cast<int>(std::trunc(x));
}

// Moves every shown series' label to `point`; returns the read-out text.
QString moveLabels(ChartModel& chart, int point)
{
    QString readout;
    for (int i = 1; i <= chart.labels().Count(); ++i) {
        ChartLabel& label = chart.labels().Item(i);
        const ChartGroup& group = chart.group(label.AttachDataIndex().ChartGroup);
        const int series = label.AttachDataIndex().Series;
        // Such a label is left as it is and adds nothing to the read-out.
        if (series < 1 || series > group.seriesCount() || !group.isSeriesShown(series))
            continue;
        const double value = group.y(series, point);
        if (value == group.holeValue()) {
            label.setIsShowing(false);
            continue;
        }
        label.setAttachPoint(point);
        label.setText(label.Name() + UTIL_modString::RETURN_3Decimal(value).Text);
        readout += "* " + label.Text() + " *";
        label.setIsShowing(true);
    }
    return readout;
}

} // namespace

void showPerformanceReadout(ChartModel& chart, int px, int py, const QString& missingList)
{
    // The changes below lie between the two setBatched calls, so a return added in between must
    // still switch batching off.
    chart.setBatched(true);
    QString readout;
    if (chart.group(1).seriesCount() > 0) {
        const int point = pointedDay(chart, px, py);
        ChartMarker& marker = chart.xMarker();
        marker.setLinePattern(LinePattern::DashDot);
        marker.setAttachMethod(AttachMethod::DataPoint);
        marker.setValue(point);
        marker.setShowing(true);
        readout = moveLabels(chart, point);
    } else {
        // With no series the read-out stays empty, but the header is still rebuilt from the
        // missing list.
        chart.xMarker().setShowing(false);
    }
    const ChartHeader header = performanceHeader(readout, missingList);
    chart.setPlotAreaTop(header.topMargin);
    chart.setHeaderText(header.text);
    chart.setBatched(false);
}

} // namespace vd
