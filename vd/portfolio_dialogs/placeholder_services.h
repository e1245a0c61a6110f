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
// The other entries the shell's menus open; nothing opens until the dialogs
// are built.
void invokeAddIssue();                                    // PORTFOLIO_frmAddIssue.Invoke
void addRemoveCash(int boxKind);                          // PORTFOLIO_frmAddRemoveCash.InptBox (2 add, 3 remove)
void invokeTransferCash();                                // PORTFOLIO_frmTransferCash.Invoke
void invokeCashDividend(const QString& symbol);           // PORTFOLIO_frmCashDividend.Invoke
void invokeReinvestDividend(const QString& symbol);       // PORTFOLIO_frmReinvestDividend.Invoke
void invokeInstalment(const QString& symbol, bool contribution);      // PORTFOLIO_frmInstalment.Invoke
void invokeInstalmentFinal(const QString& symbol, bool contribution); // PORTFOLIO_frmInstalmentFinal.Invoke
// PORTFOLIO_frmManagePortfolios.Invoke, the portfolio manager (its own
// dialogs are built later).
void invokeManagePortfolios(bool noPortfolio);

} // namespace vd::portfolio_dialogs_placeholder
