// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio_dialogs/placeholder_services.h"

namespace vd::portfolio_dialogs_placeholder {

platform::ui::Form* invokeBuy(std::int16_t /*portfolio*/, const QString& /*symbol*/) { return nullptr; }

void invokeSell(const QString& /*symbol*/) {}
void invokeExercise(const QString& /*symbol*/) {}
void invokeUpdateBalance(const QString& /*symbol*/) {}
void invokeModifyHoldings() {}
void invokePortfolioDetails(bool /*notesPage*/) {}
void invokeTransactionDetails(std::int16_t /*first*/, std::int16_t /*second*/) {}
void invokeAddIssue() {}
void addRemoveCash(int /*boxKind*/) {}
void invokeTransferCash() {}
void invokeCashDividend(const QString& /*symbol*/) {}
void invokeReinvestDividend(const QString& /*symbol*/) {}
void invokeInstalment(const QString& /*symbol*/, bool /*contribution*/) {}
void invokeInstalmentFinal(const QString& /*symbol*/, bool /*contribution*/) {}
void invokeManagePortfolios(bool /*noPortfolio*/) {}

} // namespace vd::portfolio_dialogs_placeholder
