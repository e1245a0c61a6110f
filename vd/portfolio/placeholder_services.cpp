// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio/placeholder_services.h"

namespace vd::portfolio_placeholder {

QList<Holding> currentMarketHoldings() { return {}; }

QStringList portfolioNames() { return {}; }

bool renameHoldings(const QString& /*oldSymbol*/, const QString& /*newSymbol*/) { return false; }

QString currentPortfolioName() { return {}; }

QList<PortfolioEntry> portfolioList() { return {}; }

// No entry is read, so an index outside the empty list also gives 0 instead of failing.
double Determine_CurrentValue(int /*index*/) { return 0; }

} // namespace vd::portfolio_placeholder

namespace vd::modPortfolio {

// These four keep no state, so they can be called repeatedly and in any order; saving leaves
// existing files untouched.
void Startup_Portfolios() {}
void PORTFOLIO_Save() {}
void PORTFOLIO_Display(const QString& /*name*/) {}
void ClearPortfolioList() {}

} // namespace vd::modPortfolio
