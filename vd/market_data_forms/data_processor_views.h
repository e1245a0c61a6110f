// The views that show stored prices, as the data processor brings them up
// to date when its window closes: the chart view (reloaded only when the
// user agrees), the portfolio on display and the desktop page (through the
// window hook). The window uses the program's own views; tests pass their
// own.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vd {

struct PriceDataViews {
    // The chart view shows at least one chart item.
    std::function<bool()> chartViewShowsAnyItem;
    // Removes every chart item's series and draws it again from the stored prices.
    std::function<void()> reloadChartView;
    // The stored name of the portfolio on display; none when no portfolio is displayed.
    std::function<std::optional<QString>()> portfolioOnDisplay;
    // Displays the portfolio of that name, valued at the latest stored prices.
    std::function<void(const QString& name)> displayPortfolio;

    // The program's views.
    static PriceDataViews program();
};

// After the window has closed: when an import ran and the chart view shows
// an item, asks whether to reload it; then displays the portfolio on
// display again and regenerates the desktop page.
void refreshPriceDataViews(bool importDone, const PriceDataViews& views);

} // namespace vd
