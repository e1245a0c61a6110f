/*
 * Carries out the refresh through a set of callbacks, so the order of steps and the conditions
 * stay the same whichever views are plugged in.
 */
#include "vd/market_data_forms/data_processor_views.h"

#include "vd/chart_items/chart_update.h"
#include "vd/charting_window/chart_design_operations.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/ui_common/CD_frmMsgbox.h"

namespace vd {

PriceDataViews PriceDataViews::program()
{
    PriceDataViews views;
    views.chartViewShowsAnyItem = &modCharting::chartViewShowsAnyItem;
    views.reloadChartView = [] {
        modCharting::REMOVE_ChartData(QString(), -1);
        modCharting::cChart_Update();
    };
    views.portfolioOnDisplay = &modPortfolio::portfolioOnDisplay;
    views.displayPortfolio = &modPortfolio::PORTFOLIO_Display;
    return views;
}

void refreshPriceDataViews(bool importDone, const PriceDataViews& views)
{
    // The conditions run left to right: without an import, or with an empty chart view, no
    // question appears. Any answer but Yes leaves the chart as it is, and the steps below still
    // follow.
    if (importDone && views.chartViewShowsAnyItem()
        && CD_frmMsgbox::VD_Msgbox(
               QStringLiteral("Would you like to reload the charting view to reflect the changes made to your price data."),
               CD_frmMsgbox::YesNo, QStringLiteral("Update Charting View?"))
               == CD_frmMsgbox::Yes)
        views.reloadChartView();
    // Asked regardless of importDone; an unset name skips the portfolio step.
    if (const std::optional<QString> portfolio = views.portfolioOnDisplay())
        views.displayPortfolio(*portfolio);
    callHook(windowHooks().refreshDesktop);
}

} // namespace vd
