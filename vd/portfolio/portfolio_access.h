// Checked access to the entries of the portfolio model for the engine's own
// procedures: a position outside 1 to n raises a fatal error, which the
// calling procedure's guard reports.
#pragma once

#include "vd/core/fatal_error.h"
#include "vd/portfolio/portfolio_context.h"

#include <QString>

#include <cstdint>

namespace vd::portfolio_access {

inline PortfolioEntry& portfolioAt(std::int32_t position)
{
    PortfolioListType& list = portfolios().PortfolioList;
    if (position < 1 || static_cast<std::size_t>(position) >= list.size())
        VD_FAIL(QStringLiteral("Portfolio %1 does not exist").arg(position));
    return list[static_cast<std::size_t>(position)];
}

inline PortfolioEntry& currentPortfolio() { return portfolioAt(portfolios().CurrentPortfolio); }

inline HoldingEntry& holdingAt(PortfolioEntry& portfolio, std::int32_t position)
{
    if (position < 1 || static_cast<std::size_t>(position) >= portfolio.Holdings.size())
        VD_FAIL(QStringLiteral("Holding %1 does not exist").arg(position));
    return portfolio.Holdings[static_cast<std::size_t>(position)];
}

// The first holding (from 1) whose trimmed symbol is `symbol`; 0 when none.
inline std::int32_t holdingWithSymbol(const PortfolioEntry& portfolio, std::string_view symbol)
{
    for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
        if (portfolio.Holdings[k].Symbol.trimmedBytes() == symbol)
            return static_cast<std::int32_t>(k);
    return 0;
}

} // namespace vd::portfolio_access
