// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio/placeholder_services.h"

namespace vd::portfolio_placeholder {

QList<Holding> currentMarketHoldings() { return {}; }

} // namespace vd::portfolio_placeholder

namespace vd::modPortfolio {

void PORTFOLIO_Display(const QString& name) { (void)name; }

} // namespace vd::modPortfolio
