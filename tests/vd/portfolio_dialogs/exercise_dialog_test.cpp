// The exercise dialog through the modal seam: whole contracts and whole
// underlying units, the unit prices of the exercise and of the resulting
// buy or sell, settlement in cash, and the refusals that keep holdings
// from going below zero and the rules from dividing by zero.
#include "tests/vd/portfolio_dialogs/dialog_fixture.h"

#include "tests/support/builders/builders.h"

#include "vd/core/modSettings.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmExercise.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace exercise_dialog_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {

// Information of a derivative: kinds, exercise price (or level), contract
// size, conversion ratio, put or call, underlying and index multiplier.
CompanyInfoRecord derivative(const char* symbol, std::int16_t primary, std::int16_t secondary, float exercisePrice,
                             double contractSize, float ratio, bool put, const char* underlying,
                             double multiplier = 0)
{
    CompanyInfoRecord info = builders::info(QString::fromLatin1(symbol), primary, secondary);
    info.ExercisePrice = exercisePrice;
    info.ContractSize = contractSize;
    info.ConversionRatio = ratio;
    info.DerivativeType = put ? -1 : 0;
    info.Underlying.assign(QString::fromLatin1(underlying));
    info.IndexMultiplier = multiplier;
    return info;
}

struct Handed {
    std::int16_t type;
    const char* symbol;
    std::int32_t quantity;
    double price;
    double brokerage;
};

class ExerciseDialog : public TransactionDialogs {
protected:
    void SetUp() override
    {
        TransactionDialogs::SetUp();
        growth() = builders::portfolio(QStringLiteral("Growth"), 100000);
        growth().Number = 1;
        writeInfo(builders::info(QStringLiteral("BHP"), 0, 0));
        hold("BHP", 100, 4.0);
        // An equity call option, contracts of 100; an equity put; a warrant of ratio 10;
        // an index call and an index put at level 5000, $10 a point.
        writeInfo(derivative("BHPO", 1, 0, 5.0f, 100, 0, false, "BHP"));
        hold("BHPO", 250, 0.5);
        writeInfo(derivative("BHPP", 1, 0, 5.0f, 100, 0, true, "BHP"));
        hold("BHPP", 300, 0.2);
        writeInfo(derivative("BHPW", 2, 0, 2.0f, 0, 10, false, "BHP"));
        hold("BHPW", 25, 0.1);
        writeInfo(derivative("XJOC", 1, 1, 5000, 0, 0, false, "XJO", 10));
        hold("XJOC", 10, 3, 1, 1);
        writeInfo(derivative("XJOP", 2, 1, 5000, 0, 0, true, "XJO", 10));
        hold("XJOP", 10, 3, 2, 1);
        writeInfo(derivative("BIGO", 1, 0, 50.0f, 100, 0, false, "BHP"));
        hold("BIGO", 200, 1);
        writeInfo(derivative("BADO", 1, 0, 5.0f, 0, 0, false, "BHP")); // no contract size
        hold("BADO", 100, 1);
    }
    // A holding keeps the kinds of its security, as the engine gives them.
    void hold(const char* symbol, std::int32_t units, double average, std::int16_t primary = 0,
              std::int16_t secondary = 0)
    {
        growth().Holdings.push_back(builders::holding(QString::fromLatin1(symbol), units, average));
        growth().Holdings.back().PortfolioNumber = 1;
        growth().Holdings.back().PrimaryType = primary;
        growth().Holdings.back().SecondaryType = secondary;
    }
    const HoldingEntry& holding(const char* symbol)
    {
        for (const HoldingEntry& h : growth().Holdings)
            if (h.Symbol.trimmed() == QLatin1String(symbol))
                return h;
        ADD_FAILURE() << "no holding " << symbol;
        return growth().Holdings[0];
    }
};

} // namespace

TEST_F(ExerciseDialog, exercises_into_whole_contracts_and_units_and_settles_index_kinds_in_cash)
{
    struct Case {
        const char* name;
        const char* symbol;
        const char* quantity;
        const char* level; // the price box of an index kind
        bool percentMode;
        std::vector<const char*> messages;
        std::vector<Handed> records;
    };
    const std::vector<Case> cases = {
        {"contract size 100, 250 asked", "BHPO", "250", nullptr, false, {},
         {{9, "BHPO", 200, 5.0, 0}, {1, "BHP", 200, 5.5, 32.95}}},
        {"less than a contract", "BHPO", "50", nullptr, false, {"Invalid quantity."}, {}},
        {"ratio 10, 25 asked", "BHPW", "25", nullptr, false, {}, {{9, "BHPW", 20, 2.0, 0}, {1, "BHP", 2, 21.0, 32.95}}},
        {"index level at the exercise level", "XJOC", "10", "5000", false, {}, {{9, "XJOC", 10, 0, 32.95}}},
        {"index call below its level", "XJOC", "10", "4999", false, {"Invalid current index level."}, {}},
        {"index put above its level", "XJOP", "10", "5001", false, {"Invalid current index level."}, {}},
        {"percent mode on a cost of 10,000", "BIGO", "200", nullptr, true, {},
         {{9, "BIGO", 200, 50.0, 0}, {1, "BHP", 200, 51.0, 11}}},
        {"more units than held", "BHPO", "300", nullptr, false,
         {"Invalid quantity - portfolio does not contain enough units."}, {}},
        // Mended: a cash-settled put is held to its units too.
        {"cash-settled put beyond its units", "XJOP", "20", "4000", false,
         {"Invalid quantity - portfolio does not contain enough units."}, {}},
        // Mended: a delivered put sells units of the underlying, which must be there.
        {"delivered put beyond the underlying", "BHPP", "200", nullptr, false,
         {"Invalid quantity - portfolio does not contain enough units."}, {}},
        // Mended: incomplete terms are refused instead of dividing by zero.
        {"no contract size", "BADO", "100", nullptr, false,
         {"Incomplete exercise terms - please complete the information for this derivative."}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        modSettings::record().Portfolio.DefaultFeeIsDollar = !c.percentMode;
        PORTFOLIO_frmExercise* dialog = PORTFOLIO_frmExercise::Invoke(QString::fromLatin1(c.symbol), services());
        ASSERT_NE(dialog, nullptr);
        pickDate(*dialog, kTradeDay);
        type(*dialog, "txtQuantity", c.quantity);
        if (c.level)
            type(*dialog, "txtPrice", c.level);
        if (!c.messages.empty()) {
            QStringList expected;
            for (const char* m : c.messages)
                expected << QStringLiteral("[EXERCISE ERROR] ") + m;
            EXPECT_EQ(refusedOK(*dialog), expected);
            EXPECT_TRUE(handed.empty());
            dialog->lblExit_Click();
            continue;
        }
        const auto before = growth();
        dialog->lblOK_Click();
        ASSERT_EQ(handed.size(), c.records.size());
        for (std::size_t k = 0; k < handed.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(handed[k].Type, c.records[k].type);
            EXPECT_EQ(handed[k].Symbol.trimmed(), c.records[k].symbol);
            EXPECT_EQ(handed[k].Quantity, c.records[k].quantity);
            EXPECT_NEAR(handed[k].Price, c.records[k].price, 1e-9);
            EXPECT_NEAR(handed[k].Brokerage, c.records[k].brokerage, 1e-9);
            EXPECT_EQ(handed[k].Date, toOleDate(kTradeDay));
        }
        if (handed.size() == 2) {
            EXPECT_EQ(handed[1].FromExercise, -1);
        }
        growth() = before; // the next case starts from the same holdings
    }
    modSettings::record().Portfolio.DefaultFeeIsDollar = true;
}

TEST_F(ExerciseDialog, a_recorded_exercise_leaves_the_rest_of_the_contracts_and_reaches_disk)
{
    PORTFOLIO_frmExercise* dialog = PORTFOLIO_frmExercise::Invoke(QStringLiteral("BHPO"), services());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(*dialog, "txtQuantity"), "1,000"); // the selected row's quantity
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("txtPrice")->isEnabled());
    EXPECT_EQ(text(*dialog, "txtPrice"), "$5.000");
    pickDate(*dialog, kTradeDay);
    type(*dialog, "txtQuantity", "250");
    dialog->lblOK_Click();
    EXPECT_THAT(calls, ElementsAre("add 9", "add 1", "save", "display Growth"));
    EXPECT_EQ(holding("BHPO").Quantity, 50);
    EXPECT_EQ(holding("BHP").Quantity, 300);
    // The buy is stored at the exercise price.
    EXPECT_DOUBLE_EQ(holding("BHP").Transactions.back().Price, 5.0);
    EXPECT_EQ(transactionsOnDisk().size(), 2u);
}

// An exercise that buys an underlying the portfolio does not hold makes a
// holding: in a portfolio at its 32,767 holdings it is refused with one box
// and neither the exercise nor the buy is recorded.
TEST_F(ExerciseDialog, an_exercise_into_a_new_holding_past_the_most_a_portfolio_holds_is_refused)
{
    writeInfo(builders::info(QStringLiteral("NEW")));
    writeInfo(derivative("NEWO", 1, 0, 5.0f, 100, 0, false, "NEW"));
    hold("NEWO", 250, 0.5);
    builders::addHoldings(growth(), 1, modPortfolio::kMostHoldings - static_cast<int>(growth().Holdings.size() - 1));
    PORTFOLIO_frmExercise* dialog = PORTFOLIO_frmExercise::Invoke(QStringLiteral("NEWO"), services());
    ASSERT_NE(dialog, nullptr);
    pickDate(*dialog, kTradeDay);
    type(*dialog, "txtQuantity", "250");
    EXPECT_EQ(refusedOK(*dialog), QStringList{QString::fromLatin1(modPortfolio::kHoldingsBeyondLimit)});
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(holding("NEWO").Quantity, 250);
    EXPECT_EQ(growth().Holdings.size(), std::size_t(modPortfolio::kMostHoldings) + 1);
    dialog->lblExit_Click();
}

TEST_F(ExerciseDialog, cash_settlement_shows_no_stamp_duty_and_checks_the_dollar_box_in_percent_mode)
{
    // Left over from an earlier exercise: nothing of it may reach this one.
    portfolios().ExerciseTransaction.CertificateNumber.assign(QStringLiteral("OLD"));
    portfolios().ExerciseTransaction.StampDuty = 9;
    modSettings::record().Portfolio.DefaultFeeIsDollar = false;
    PORTFOLIO_frmExercise* dialog = PORTFOLIO_frmExercise::Invoke(QStringLiteral("XJOC"), services());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(*dialog, "txtStampDuty"), "N/A");
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("txtStampDuty")->isEnabled());
    EXPECT_FALSE(dialog->findChild<QWidget*>("picPts")->isHidden());
    pickDate(*dialog, kTradeDay);
    type(*dialog, "txtQuantity", "10");
    type(*dialog, "txtPrice", "5100");
    type(*dialog, "txtBrokersFeeDollar", "abc");
    EXPECT_THAT(refusedOK(*dialog), ElementsAre("[EXERCISE ERROR] Invalid brokers fee."));
    type(*dialog, "txtBrokersFeeDollar", "20");
    dialog->lblOK_Click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_DOUBLE_EQ(handed[0].Price, 1000); // 100 points at $10
    EXPECT_DOUBLE_EQ(handed[0].Brokerage, 20);
    EXPECT_DOUBLE_EQ(handed[0].StampDuty, 0);
    EXPECT_EQ(handed[0].CertificateNumber.trimmed(), "");
    EXPECT_DOUBLE_EQ(cash(), 100000 + 10 * 1000 - 20);
    modSettings::record().Portfolio.DefaultFeeIsDollar = true;
}

TEST_F(ExerciseDialog, the_price_lookup_reads_the_underlying_and_the_wizard_refreshes_the_dialog)
{
    PORTFOLIO_frmExercise* dialog = PORTFOLIO_frmExercise::Invoke(QStringLiteral("XJOC"), services());
    ASSERT_NE(dialog, nullptr);
    QMetaObject::invokeMethod(dialog->findChild<QObject*>("lblPriceLookup"), "clicked");
    QMetaObject::invokeMethod(dialog->findChild<QObject*>("lblInvokeStockinfoWizard"), "clicked");
    EXPECT_THAT(calls, ElementsAre("price XJO", "wizard XJOC at 0 with grid with form"));
    EXPECT_EQ(text(*dialog, "txtPrice"), "1.234");
}
} // namespace exercise_dialog_test
