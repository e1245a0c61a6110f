// What the portfolio management and correction dialogs have the portfolio
// engine do: save the portfolios, display a portfolio, delete one, read the
// main view shown, and show a name in the portfolio window. The dialogs use
// the program's own; tests pass their own to record every call in order.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace vd {

struct ManagementServices {
    // modPortfolio.PORTFOLIO_Save: every confirmed change is written at once.
    std::function<void()> save;
    // modPortfolio.PORTFOLIO_Display with the trimmed name of a portfolio.
    std::function<void(const QString& name)> display;
    // modPortfolio.PORTFOLIO_Delete.
    std::function<void(std::int32_t position)> deletePortfolio;
    // The current main view (0 desktop, 1 portfolio).
    std::function<int()> currentView;
    // VIEW_frmPortfolio.lblPortfolioName shows `name`.
    std::function<void(const QString& name)> showPortfolioName;

    static ManagementServices program();
};

} // namespace vd
