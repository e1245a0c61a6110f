// Quick add hands a chosen portfolio to the buy dialog, on the portfolio
// test market of the transaction dialogs.
#include "vd/market_data_upkeep/CD_frmQuickAdd.h"

#include "platform/grid/grid.h"
#include "tests/support/builders/builders.h"
#include "tests/vd/portfolio_dialogs/dialog_fixture.h"
#include "vd/market_data_upkeep/quick_add_choices.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmBuy.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace quick_add_buy_test {
using namespace vd;

namespace {

// The transaction dialogs' market with BHP's information and one price bar.
class TradeDialogs : public TransactionDialogs {
protected:
    void SetUp() override
    {
        TransactionDialogs::SetUp();
        writeInfo(builders::info(QStringLiteral("BHP"), 1, 1));
        writePrices(QStringLiteral("BHP"), {builders::priceBar(QStringLiteral("BHP"), QDate(2004, 6, 11), 2.5f)});
    }
};

} // namespace

TEST_F(TradeDialogs, quick_add_opens_the_buy_dialog_for_the_chosen_portfolio_and_symbol)
{
    CD_frmQuickAdd quickAdd;
    quickAdd.Invoke(QStringLiteral("BHP"), quick_add::kBuyIntoPortfolio);
    quickAdd.findChild<platform::grid::Grid*>("lstAddTo")->setSelectedRow(1);
    QMetaObject::invokeMethod(quickAdd.findChild<QObject*>("lblOK"), "clicked");
    PORTFOLIO_frmBuy* buy = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<PORTFOLIO_frmBuy*>(widget); candidate && candidate->isLoaded())
            buy = candidate;
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(text(*buy, "txtSymbol"), "BHP");
    EXPECT_EQ(text(*buy, "txtPrice"), "2.5");
    EXPECT_TRUE(buy->isEnabled());
    EXPECT_FALSE(quickAdd.isLoaded());
    buy->lblExit_Click();
}
} // namespace quick_add_buy_test
