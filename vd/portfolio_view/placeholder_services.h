// PLACEHOLDER for the portfolio window, which is not built yet: what the
// stock information wizard calls of it. Replaced, not extended, when it
// arrives.
#pragma once

namespace vd::portfolio_view_placeholder {

// VIEW_frmPortfolio.lstPV_SelectionChange: makes the holdings grid's action
// buttons follow the selected holding's security type. Does nothing until
// the portfolio window is built.
void lstPV_SelectionChange(int row, int column);

} // namespace vd::portfolio_view_placeholder
