#include "vd/portfolio/symbol_order.h"

#include "vd/core/modSorting.h"

#include <QString>

#include <vector>

namespace vd::symbol_order {

void placeHolding(PortfolioEntry& portfolio, HoldingEntry holding)
{
    std::vector<HoldingEntry> unplaced(std::make_move_iterator(portfolio.Holdings.begin() + 1),
                                  std::make_move_iterator(portfolio.Holdings.end()));
    unplaced.push_back(std::move(holding));
    std::vector<QString> symbols;
    symbols.reserve(unplaced.size());
    for (const HoldingEntry& h : unplaced)
        symbols.push_back(h.Symbol.trimmed());
    modSorting::TriQuickSortString({symbols, 0}, 0);

    std::vector<bool> taken(unplaced.size(), false);
    portfolio.Holdings.resize(1);
    for (const QString& symbol : symbols) {
        for (std::size_t i = 0; i < unplaced.size(); ++i) {
            if (!taken[i] && unplaced[i].Symbol.trimmed() == symbol) {
                taken[i] = true;
                portfolio.Holdings.push_back(std::move(unplaced[i]));
                break;
            }
        }
    }
}

} // namespace vd::symbol_order
