// What the reports' options read of the portfolio list: how many portfolios
// there are and their stored names.
#pragma once

#include <QStringList>

namespace vd::reports {

// The number of portfolios of PortfolioList (0 when there is none).
int portfolioCount();
// The 30-character names of the portfolios of PortfolioList, in list order.
QStringList storedPortfolioNames();

} // namespace vd::reports
