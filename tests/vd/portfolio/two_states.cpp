/*
 * Builds two fixed portfolio models in memory, without going through the engine, so portfolio
 * numbers and quantities are set by hand to agree with each other. The first has two portfolios
 * with 100 buys, the second three portfolios with 115 buys, and the names differ throughout, so a
 * mixture of the two can be told from either.
 */
#include "tests/vd/portfolio/two_states.h"

#include "tests/support/builders/builders.h"

namespace two_states {

namespace {

// A holding of portfolio `number` with `count` buys of one unit.
vd::HoldingEntry holdingWithBuys(std::int16_t number, const char* symbol, int count)
{
    // The quantity equals the number of one-unit buys that follow. Their prices climb from 1.5 by
    // 1 each, which makes every buy of a holding distinct.
    vd::HoldingEntry holding = builders::holding(QString::fromLatin1(symbol), count, 1.5);
    holding.PortfolioNumber = number;
    for (int i = 0; i < count; ++i)
        holding.Transactions.push_back(builders::transaction(number, vd::TransactionType::Buy,
                                                             QString::fromLatin1(symbol), 1, 1.5 + i));
    return holding;
}

vd::PortfolioEntry numbered(vd::PortfolioEntry portfolio, std::int16_t number)
{
    portfolio.Number = number;
    return portfolio;
}

} // namespace

vd::PortfolioListType state(int which)
{
    // Element 0 is the unused slot, so the first portfolio pushed lands at index 1 and its index
    // matches its number.
    vd::PortfolioListType list(1);
    if (which == 0) {
        list.push_back(numbered(builders::portfolio("Old growth", 1000), 1));
        list[1].Holdings.push_back(holdingWithBuys(1, "AMP", 60));
        list[1].Holdings.push_back(holdingWithBuys(1, "BHP", 30));
        list[1].CashTransactions.push_back(builders::cashTransaction(1, vd::TransactionType::CashAdded, 50));
        list.push_back(numbered(builders::portfolio("Old income", 20), 2));
        list[2].Holdings.push_back(holdingWithBuys(2, "CBA", 10));
        return list;
    }
    list.push_back(numbered(builders::portfolio("New growth", 5000), 1));
    list[1].Holdings.push_back(holdingWithBuys(1, "AMP", 20));
    list[1].Holdings.push_back(holdingWithBuys(1, "WES", 70));
    // Left without holdings, so that a portfolio with none is covered too.
    list.push_back(numbered(builders::portfolio("New income", 70), 2));
    list.push_back(numbered(builders::portfolio("New spare", 3), 3));
    list[3].Holdings.push_back(holdingWithBuys(3, "CSL", 25));
    list[3].CashTransactions.push_back(builders::cashTransaction(3, vd::TransactionType::CashRemoved, 2));
    return list;
}

} // namespace two_states
