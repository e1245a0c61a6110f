// PLACEHOLDER for the portfolio engine: what the market watch needs of the
// current market's portfolios, and the redisplay of the portfolio on display,
// until the engine itself is built. It is replaced, not extended, when the
// portfolio engine arrives.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace vd::portfolio_placeholder {

// One holding of a portfolio: its 15-character symbol and its quantity
// (above 0 for a current holding, 0 for a prior one).
struct Holding {
    QString Symbol;
    std::int32_t Quantity = 0;
};

// The holdings of every portfolio of the current market, portfolio by
// portfolio in stored order, each portfolio's in its holding order.
// Empty until the portfolio engine is built.
QList<Holding> currentMarketHoldings();

} // namespace vd::portfolio_placeholder

namespace vd::modPortfolio {

// Makes the portfolio of that name the current one and fills the portfolio
// view with it. Does nothing until the portfolio engine is built.
void PORTFOLIO_Display(const QString& name);

} // namespace vd::modPortfolio
