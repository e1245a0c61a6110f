#include "vd/portfolio/portfolio_context.h"

namespace vd {

PortfolioContext& portfolios()
{
    static PortfolioContext context;
    return context;
}

} // namespace vd
