// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio/placeholder_services.h"

namespace vd::portfolio_placeholder {

QList<Holding> currentMarketHoldings() { return {}; }

QStringList portfolioNames() { return {}; }

} // namespace vd::portfolio_placeholder
