// PLACEHOLDER for the portfolio engine: what other subsystems need of the
// current market's portfolios until the engine itself is built. It is
// replaced, not extended, when the portfolio engine arrives.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// The names of the portfolios of PortfolioList (elements 1 to n), as stored
// (30 characters, padded with blanks). Empty until the engine is built.
QStringList portfolioNames();

// The one place where holdings change symbol: every holding of every
// portfolio whose trimmed Symbol equals `oldSymbol` (letter case counting)
// gets `newSymbol`, padded to 15 characters, in memory, and so do the
// transactions it owns, so that they stay attached to it when the
// portfolios are saved and loaded again. Returns true when the portfolio at
// CurrentPortfolio holds such a holding (its view must be redisplayed).
// No portfolio exists until the engine is built: nothing changes, false.
bool renameHoldings(const QString& oldSymbol, const QString& newSymbol);

// One entry of PortfolioList as the desktop page reads it: the stored name
// (30 characters, padded), the cash balance and the holdings in stored order.
struct PortfolioEntry {
    QString Name;
    double Cash = 0;
    QList<Holding> Holdings;
};
// PortfolioList, entries 1 to n as elements 0 to n - 1. Empty until the
// engine is built.
QList<PortfolioEntry> portfolioList();
// modPortfolio.Determine_CurrentValue for the entry at `index` (from 0):
// cash plus quantity times current price over the holdings.
double Determine_CurrentValue(int index);

// The name of the portfolio at CurrentPortfolio without its surrounding
// blanks; empty when none is on display (always, until the engine is built).
QString currentPortfolioName();

} // namespace vd::portfolio_placeholder

// What the start-up, the market switch and the saving of all data call of
// the portfolio engine. No portfolio exists until the engine is built.
namespace vd::modPortfolio {

// Loads the current market's portfolio files into the portfolio list.
void Startup_Portfolios();
// Writes the portfolio list to the current market's portfolio files.
void PORTFOLIO_Save();
// Makes the named portfolio the one on display and fills the portfolio view.
void PORTFOLIO_Display(const QString& name);
// Empties the portfolio list and sets the current portfolio to none.
void ClearPortfolioList();

} // namespace vd::modPortfolio
