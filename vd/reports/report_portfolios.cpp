#include "vd/reports/report_portfolios.h"

#include "vd/portfolio/placeholder_services.h"

namespace vd::reports {

int portfolioCount() { return static_cast<int>(portfolio_placeholder::portfolioNames().size()); }

QStringList storedPortfolioNames() { return portfolio_placeholder::portfolioNames(); }

} // namespace vd::reports
