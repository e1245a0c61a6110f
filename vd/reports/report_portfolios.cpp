/*
 * Reads the portfolio count and names for the report options.
 */
#include "vd/reports/report_portfolios.h"

#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"

namespace vd::reports {

// One element of PortfolioList is not counted: size 4 gives 3.
int portfolioCount() { return static_cast<int>(portfolios().PortfolioList.size()) - 1; }

QStringList storedPortfolioNames() { return modPortfolio::portfolioNames(); }

} // namespace vd::reports
