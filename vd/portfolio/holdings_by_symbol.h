// The holdings of one portfolio by their trimmed symbols, looked up in one
// step: the loops over every holding that find each holding's symbol among
// all holdings (pricing, the pie's slice values, filing the stored
// transactions) would otherwise walk the holdings once per holding, which at
// tens of thousands of holdings takes minutes.
#pragma once

#include "vd/portfolio/portfolio_records.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace vd {

class HoldingsBySymbol {
public:
    // Indexes the holdings as they are now; a holding added, removed or
    // renamed later is not seen.
    explicit HoldingsBySymbol(const PortfolioEntry& portfolio);

    // The first and the last holding (from 1) whose trimmed symbol is
    // `symbol` (letter case counts); 0 when none is.
    std::int32_t first(const QString& symbol) const { return m_places.value(symbol).first; }
    std::int32_t last(const QString& symbol) const { return m_places.value(symbol).last; }

private:
    struct Places {
        std::int32_t first = 0;
        std::int32_t last = 0;
    };
    QHash<QString, Places> m_places;
};

} // namespace vd
