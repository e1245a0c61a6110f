/*
 * Keeps the one registered surface as a plain pointer in the portfolio context.
 */
#include "vd/portfolio_display/portfolio_surface.h"

#include "vd/portfolio/portfolio_context.h"

namespace vd {

PortfolioSurface* portfolioSurface() { return portfolios().surface; }

void registerPortfolioSurface(PortfolioSurface* surface) { portfolios().surface = surface; }

} // namespace vd
