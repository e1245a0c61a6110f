/*
 * Reaches the charting window through an installed hook and hands out its panes' chart models,
 * without naming the window class.
 */
#include "vd/charting/chart_surface.h"

#include "platform/chart/chart_control.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"

namespace vd {

ChartSurface& loadedChartSurface()
{
    // Looked up at each call, so a hook installed later is found.
    const auto& source = windowHooks().loadedChartSurface;
    if (!source)
        VD_FAIL(QStringLiteral("The charting window is not installed."));
    return source();
}

platform::chart::ChartModel& priceChart(int pane) { return loadedChartSurface().C(pane).model(); }

platform::chart::ChartModel& oscillatorChart(int pane) { return loadedChartSurface().cOsc(pane).model(); }

} // namespace vd
