// The priority symbol list: holdings first, then the chosen watch lists,
// each symbol once where it first occurs.
#include "tests/vd/market_watch/watch_list_folder.h"

#include "vd/market_watch/modAlerts.h"
#include "vd/portfolio/portfolio_context.h"

#include "tests/support/printers.h"

#include <QFile>

#include <gmock/gmock.h>

namespace modAlerts_test {
using namespace vd;

namespace {

HoldingEntry holding(const char* symbol, std::int32_t quantity)
{
    HoldingEntry h;
    h.Symbol.assign(QString::fromLatin1(symbol));
    h.Quantity = quantity;
    return h;
}

PortfolioEntry holdingPortfolio(std::vector<HoldingEntry> holdings)
{
    PortfolioEntry p;
    // Appends instead of assigning, so whatever a new PortfolioEntry already has in Holdings stays
    // in front.
    p.Holdings.insert(p.Holdings.end(), holdings.begin(), holdings.end());
    return p;
}

} // namespace

using PrioritySymbols = WatchListFolder;

TEST_F(PrioritySymbols, first_occurrences_keep_their_order)
{
    writeList("Tech%L stocks.vdl", {"NAB", "BHP  ", "bhp", "CSL", "NAB"});
    writeList("Banks.vdl", {"ANZ", "CSL"});
    const PortfolioListType holdings = {PortfolioEntry{},
                                        holdingPortfolio({holding("BHP", 100), holding("RIO", 0), holding("TLS", -5)}),
                                        holdingPortfolio({holding("BHP", 50), holding("WOW", 0)})};
    const QStringList names = {"ignored slot 0", "Tech. stocks", QString(30, ' '), "Deleted", "Banks"};

    // BHP comes from the holdings, so the padded "BHP  " of the file adds nothing, while "bhp"
    // differs by case and stays. The second NAB and the CSL of Banks are repeats. The blank name
    // and slot 0 of the names give nothing, and TLS, held at -5, is left out even with both flags
    // set.
    EXPECT_EQ(modAlerts::prioritySymbols(holdings, true, true, names),
              (QStringList{"", "BHP", "RIO", "WOW", "NAB", "bhp", "CSL", "ANZ"}));
    // The first flag admits quantities above zero and the second those of exactly zero: without
    // the first, BHP (100 and 50) goes and RIO and WOW remain.
    EXPECT_EQ(modAlerts::prioritySymbols(holdings, false, true, {""}), (QStringList{"", "RIO", "WOW"}));
    EXPECT_EQ(modAlerts::prioritySymbols(holdings, false, false, {""}), QStringList{""});
    // A chosen list that no longer exists is skipped, and not created.
    EXPECT_FALSE(QFile::exists(listFile("Deleted.vdl")));
}

TEST_F(PrioritySymbols, the_program_takes_the_holdings_from_the_portfolios)
{
    writeList("Banks.vdl", {"ANZ"});
    EXPECT_EQ(modAlerts::PRIORITY_SYMBOL(true, true, {"", "Banks"}), (QStringList{"", "ANZ"}));
    portfolios().PortfolioList.push_back(holdingPortfolio({holding("CBA", 10), holding("NAB", 0)}));
    EXPECT_EQ(modAlerts::PRIORITY_SYMBOL(true, false, {"", "Banks"}), (QStringList{"", "CBA", "ANZ"}));
    // The fixture's own resets cover the core, market data and market watch contexts but not the
    // portfolios, so the added one is cleared here before later tests run.
    portfolios().reset();
}
} // namespace modAlerts_test
