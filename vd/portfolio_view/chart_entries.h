// Connects the chart entries of the portfolio engine's surface to the
// window's two charts: the performance chart rebuild and the pie's slices,
// labels and values.
#pragma once

namespace vd {

struct PortfolioSurface;
class modPortfolioCharting;
class modPieChart;

void connectChartEntries(PortfolioSurface& surface, modPortfolioCharting& performance, modPieChart& pie);

} // namespace vd
