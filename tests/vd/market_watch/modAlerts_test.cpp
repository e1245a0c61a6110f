// The priority symbol list: holdings first, then the chosen watch lists,
// each symbol once where it first occurs.
#include "tests/vd/market_watch/watch_list_folder.h"

#include "vd/market_watch/modAlerts.h"

#include "tests/support/printers.h"

#include <QFile>

#include <gmock/gmock.h>

using namespace vd;
using Holdings = QList<portfolio_placeholder::Holding>;
using PrioritySymbols = WatchListFolder;

TEST_F(PrioritySymbols, first_occurrences_keep_their_order)
{
    writeList("Tech%L stocks.vdl", {"NAB", "BHP  ", "bhp", "CSL", "NAB"});
    writeList("Banks.vdl", {"ANZ", "CSL"});
    const Holdings holdings = {{"BHP            ", 100}, {"RIO", 0}, {"TLS", -5}, {"BHP", 50}, {"WOW", 0}};
    const QStringList names = {"ignored slot 0", "Tech. stocks", QString(30, ' '), "Deleted", "Banks"};

    EXPECT_EQ(modAlerts::prioritySymbols(holdings, true, true, names),
              (QStringList{"", "BHP", "RIO", "WOW", "NAB", "bhp", "CSL", "ANZ"}));
    EXPECT_EQ(modAlerts::prioritySymbols(holdings, false, true, {""}), (QStringList{"", "RIO", "WOW"}));
    EXPECT_EQ(modAlerts::prioritySymbols(holdings, false, false, {""}), QStringList{""});
    // A chosen list that no longer exists is skipped, and not created.
    EXPECT_FALSE(QFile::exists(listFile("Deleted.vdl")));
}

TEST_F(PrioritySymbols, the_program_takes_the_holdings_from_the_portfolios)
{
    writeList("Banks.vdl", {"ANZ"});
    EXPECT_EQ(modAlerts::PRIORITY_SYMBOL(true, true, {"", "Banks"}), (QStringList{"", "ANZ"}));
}
