// The hover read-out of the performance chart: the day under the pointer is
// marked, each drawn holding's label moves to its price on that day (hidden
// where its line has no value), and the header lists the shown prices above
// the line of undrawn holdings.
#pragma once

#include <QString>

namespace platform::chart {
class ChartModel;
}

namespace vd {

// `px`, `py`: the pointer in pixels of the chart control. `missingList` is
// the chart's list of undrawn holdings (each preceded by a blank).
void showPerformanceReadout(platform::chart::ChartModel& chart, int px, int py, const QString& missingList);

} // namespace vd
