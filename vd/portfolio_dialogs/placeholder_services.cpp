// PLACEHOLDER: see placeholder_services.h. Each does nothing until the
// management and correction dialogs are built.
#include "vd/portfolio_dialogs/placeholder_services.h"

namespace vd::portfolio_dialogs_placeholder {

void invokeModifyHoldings() {}
void invokePortfolioDetails(bool /*notesPage*/) {}
void invokeTransactionDetails(std::int16_t /*first*/, std::int16_t /*second*/) {}
void invokeManagePortfolios(bool /*noPortfolio*/) {}

} // namespace vd::portfolio_dialogs_placeholder
