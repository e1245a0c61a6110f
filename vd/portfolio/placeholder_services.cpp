// PLACEHOLDER: see placeholder_services.h.
#include "vd/portfolio/placeholder_services.h"

namespace vd::modPortfolio {

void PORTFOLIO_Display(const QString& /*name*/) {}

} // namespace vd::modPortfolio
