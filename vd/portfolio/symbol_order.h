// The order of a portfolio's holdings: ascending trimmed symbol by
// character codes, upper case before lower case ("ABC" before "AB" + "c"
// before "abc"), as the string sort of the core orders texts.
#pragma once

#include "vd/portfolio/portfolio_records.h"

namespace vd::symbol_order {

// Puts `holding` among the portfolio's holdings and rebuilds the list in
// symbol order: the trimmed symbols of the holdings and the new one are
// sorted, each position takes the holding of its symbol, whole.
void placeHolding(PortfolioEntry& portfolio, HoldingEntry holding);

} // namespace vd::symbol_order
