// PLACEHOLDER for the display of a portfolio in the portfolio window, until
// the engine's window-filling procedures are built.
#pragma once

#include <QString>

namespace vd::modPortfolio {

// Makes the named portfolio the one on display and fills the portfolio view.
void PORTFOLIO_Display(const QString& name);

} // namespace vd::modPortfolio
