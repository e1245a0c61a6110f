// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio/placeholder_services.h"

namespace vd::portfolio_placeholder {

QStringList portfolioNames() { return {}; }

} // namespace vd::portfolio_placeholder
