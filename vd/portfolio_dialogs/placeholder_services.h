// PLACEHOLDER for the portfolio transaction dialogs: what other subsystems
// open of them until the dialogs themselves are built. It is replaced, not
// extended, when the transaction dialogs arrive.
#pragma once

#include <QString>

#include <cstdint>

namespace platform::ui {
class Form;
}

namespace vd::portfolio_dialogs_placeholder {

// PORTFOLIO_frmBuy.Invoke: opens the buy dialog for the portfolio at
// `portfolio` in PortfolioList with `symbol` (trimmed) in its symbol field,
// makes it the only enabled form and returns it, without waiting for the
// buy. No buy dialog exists until the dialogs are built: nothing opens and
// the result is null.
platform::ui::Form* invokeBuy(std::int16_t portfolio, const QString& symbol);

// What the portfolio window opens for its selected holding and its
// portfolio; each does nothing until the dialogs are built.
// PORTFOLIO_frmSell.Invoke, PORTFOLIO_frmExercise.Invoke and
// PORTFOLIO_frmUpdateBalance.Invoke for `symbol` in the current portfolio.
void invokeSell(const QString& symbol);
void invokeExercise(const QString& symbol);
void invokeUpdateBalance(const QString& symbol);
// PORTFOLIO_frmModifyHoldings.Invoke for the current portfolio.
void invokeModifyHoldings();
// PORTFOLIO_frmPortfolioDetails.Invoke: the details page, or the notes page.
void invokePortfolioDetails(bool notesPage);
// PORTFOLIO_frmTransactionInfo.INVOKE_TransactionDetails: transaction
// `second` of holding `first`, or cash transaction `first` when `second` is 0.
void invokeTransactionDetails(std::int16_t first, std::int16_t second);

} // namespace vd::portfolio_dialogs_placeholder
