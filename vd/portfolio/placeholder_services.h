// PLACEHOLDER for the portfolio engine: what other subsystems need of the
// current market's portfolios until the engine itself is built. It is
// replaced, not extended, when the portfolio engine arrives.
#pragma once

#include <QStringList>

namespace vd::portfolio_placeholder {

// The names of the portfolios of PortfolioList (elements 1 to n), as stored
// (30 characters, padded with blanks). Empty until the engine is built.
QStringList portfolioNames();

} // namespace vd::portfolio_placeholder
