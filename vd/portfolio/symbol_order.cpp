#include "vd/portfolio/symbol_order.h"

#include "vd/core/modSorting.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vd::symbol_order {

void placeHolding(PortfolioEntry& portfolio, HoldingEntry holding)
{
    std::vector<HoldingEntry> unplaced(std::make_move_iterator(portfolio.Holdings.begin() + 1),
                                  std::make_move_iterator(portfolio.Holdings.end()));
    unplaced.push_back(std::move(holding));
    // The holdings of each symbol in list order; each position of the
    // sorted symbols takes the first of its symbol not yet placed.
    QHash<QString, std::vector<std::size_t>> bySymbol;
    std::vector<QString> symbols;
    symbols.reserve(unplaced.size());
    for (std::size_t i = 0; i < unplaced.size(); ++i) {
        symbols.push_back(unplaced[i].Symbol.trimmed());
        bySymbol[symbols.back()].push_back(i);
    }
    modSorting::TriQuickSortString({symbols, 0}, 0);

    QHash<QString, std::size_t> placed;
    portfolio.Holdings.resize(1);
    for (const QString& symbol : symbols)
        portfolio.Holdings.push_back(std::move(unplaced[bySymbol[symbol][placed[symbol]++]]));
}

} // namespace vd::symbol_order
