// What the portfolio management and correction dialogs have the rest of
// the program do: save the portfolios or all data, display a portfolio,
// delete one, switch the main view, lay the portfolio window out again,
// show a name in it, and open the stock information wizard. The dialogs use
// the program's own; tests pass their own to record every call in order.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace platform::grid {
class Grid;
}

namespace vd {

struct ManagementServices {
    // modPortfolio.PORTFOLIO_Save: every confirmed change is written at once.
    std::function<void()> save;
    // modMain.Save_Data: all data, the portfolio files included.
    std::function<void()> saveData;
    // modPortfolio.PORTFOLIO_Display with the trimmed name of a portfolio.
    std::function<void(const QString& name)> display;
    // modPortfolio.PORTFOLIO_Delete.
    std::function<void(std::int32_t position)> deletePortfolio;
    // modMain.Switch_View and the current main view (0 desktop, 1 portfolio).
    std::function<void(int view)> switchView;
    std::function<int()> currentView;
    // VIEW_frmPortfolio.Layout in the style it last applied.
    std::function<void()> layoutPortfolioView;
    // VIEW_frmPortfolio.lblPortfolioName shows `name`.
    std::function<void(const QString& name)> showPortfolioName;
    // CD_frmStockInfoWizard.Invoke at its menu section; with a grid, the
    // grid is refilled when the wizard finishes.
    std::function<void(const QString& symbol, platform::grid::Grid* grid)> openWizard;

    static ManagementServices program();
};

} // namespace vd
