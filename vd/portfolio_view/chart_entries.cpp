/*
 * Fills the surface's function members with lambdas that pass chart calls on to the two charts,
 * captured by reference, so both charts must outlive the last call made through the surface.
 */
#include "vd/portfolio_view/chart_entries.h"

#include "platform/chart/chart_model.h"
#include "vd/portfolio_display/portfolio_surface.h"
#include "vd/portfolio_view/modPieChart.h"
#include "vd/portfolio_view/modPortfolioCharting.h"

namespace vd {

void connectChartEntries(PortfolioSurface& surface, modPortfolioCharting& performance, modPieChart& pie)
{
    surface.pChart_Update = [&performance](int view, int mode) { performance.pChart_Update(view, mode); };
    surface.PieChart_Clear = [&pie] { pie.PieChart_Clear(); };
    surface.PieChart_AddEquity = [&pie](const QString& name) { pie.PieChart_AddEquity(name); };
    surface.PieChart_Update = [&pie] { pie.PieChart_Update(); };
    surface.PieSliceNames = [&pie] {
        QStringList names;
        // Entry 0 of the slice list is a placeholder, so three slices are read from entries 1 to
        // 3.
        for (int i = 1; i <= pie.PieSliceCount(); ++i)
            names << pie.PieSlices()[static_cast<std::size_t>(i)].name;
        return names;
    };
    surface.PieLabelName = [&pie](int label) {
        const auto& labels = pie.chart().labels();
        // A label number outside 1 to Count() gives an empty name and does not reach Item().
        return label >= 1 && label <= labels.Count() ? labels.Item(label).Name() : QString();
    };
    surface.PieChart_SetSlice = [&pie](int slice, std::int64_t value, const QString& labelText) {
        pie.setSliceValue(slice, static_cast<std::int32_t>(value), labelText);
    };
}

} // namespace vd
