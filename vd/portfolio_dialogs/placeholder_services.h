// PLACEHOLDER for the portfolio management and correction dialogs: what the
// portfolio window opens of them until they are built. It is replaced, not
// extended, when those dialogs arrive.
#pragma once

#include <cstdint>

namespace vd::portfolio_dialogs_placeholder {

// PORTFOLIO_frmModifyHoldings.Invoke for the current portfolio.
void invokeModifyHoldings();
// PORTFOLIO_frmPortfolioDetails.Invoke: the details page, or the notes page.
void invokePortfolioDetails(bool notesPage);
// PORTFOLIO_frmTransactionInfo.INVOKE_TransactionDetails: transaction
// `second` of holding `first`, or cash transaction `first` when `second` is 0.
void invokeTransactionDetails(std::int16_t first, std::int16_t second);
// PORTFOLIO_frmManagePortfolios.Invoke, the portfolio manager (its own
// dialogs are built later).
void invokeManagePortfolios(bool noPortfolio);

} // namespace vd::portfolio_dialogs_placeholder
