// Small charts for the chart control's tests: a 600 x 400 control with fixed
// margins and fixed axis ranges, so that pixel positions are easy to predict.
#pragma once

#include "platform/chart/chart_layout.h"
#include "platform/chart/chart_model.h"

#include <QPoint>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace chart_test {

using namespace platform::chart;

// A series of `values` appended to `group` (kHoleValue leaves a hole).
inline int addSeries(ChartGroup& group, std::initializer_list<double> values)
{
    const int series = group.seriesCount() + 1;
    group.setSeriesCount(series);
    group.setPointCount(series, static_cast<int>(values.size()));
    int point = 0;
    for (double value : values) {
        ++point;
        if (value != kHoleValue)
            group.setY(series, point, value);
    }
    return series;
}

// A chart with X from 1 to `points` and Y from 0 to 100 in a plot area of
// 500 x 300 pixels at (50, 50).
inline void frameChart(ChartModel& chart, int points = 10)
{
    chart.setControlSize(QSize(600, 400));
    chart.setPlotAreaLeft(50);
    chart.setPlotAreaRight(50);
    chart.setPlotAreaTop(50);
    chart.setPlotAreaBottom(50);
    chart.xAxis().setMin(1);
    chart.xAxis().setMax(points);
    chart.yAxis().setMin(0);
    chart.yAxis().setMax(100);
    chart.y2Axis().setMin(0);
    chart.y2Axis().setMax(100);
}

// The pixel (rounded) at which a point of `group` is drawn.
inline QPoint pixelOf(const ChartModel& chart, int group, double x, double y)
{
    const ChartLayout& layout = chart.layout();
    return QPoint(static_cast<int>(std::lround(layout.x().scale.toPixel(x))),
                  static_cast<int>(std::lround(layout.axisOfGroup(group).scale.toPixel(y))));
}

} // namespace chart_test
