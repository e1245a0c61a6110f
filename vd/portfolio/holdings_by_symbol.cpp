/*
 * Records, in one pass over the holdings, the first and last position of each trimmed symbol.
 */
#include "vd/portfolio/holdings_by_symbol.h"

namespace vd {

HoldingsBySymbol::HoldingsBySymbol(const PortfolioEntry& portfolio)
{
    m_places.reserve(static_cast<qsizetype>(portfolio.Holdings.size()));
    for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k) {
        Places& places = m_places[portfolio.Holdings[k].Symbol.trimmed()];
        const auto position = static_cast<std::int32_t>(k);
        // Positions start at 1, so 0 means none is recorded yet.
        if (places.first == 0)
            places.first = position;
        places.last = position;
    }
}

} // namespace vd
