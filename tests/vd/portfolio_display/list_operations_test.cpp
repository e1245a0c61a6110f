// Portfolio list operations and queries: deleting, renaming, removing a
// holding, the current value, the date text and prior holdings; and the
// renaming of a symbol across every portfolio.
#include "tests/vd/portfolio/portfolio_market.h"

#include "tests/support/builders/builders.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"

#include "vd/core/record_codec.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"

#include <gmock/gmock.h>

#include <ranges>

namespace list_operations_test {
using namespace vd;
using builders::holding;
using builders::transaction;
using ListOperations = PortfolioMarket;

namespace {

std::vector<QString> portfolioNames()
{
    std::vector<QString> names;
    for (const PortfolioEntry& p : portfolios().PortfolioList | std::views::drop(1))
        names.push_back(p.Name.trimmed());
    return names;
}

std::vector<QString> holdingSymbols(std::size_t portfolio)
{
    std::vector<QString> symbols;
    for (const HoldingEntry& h : portfolios().PortfolioList[portfolio].Holdings | std::views::drop(1))
        symbols.push_back(h.Symbol.trimmed());
    return symbols;
}

} // namespace

TEST_F(ListOperations, deleting_keeps_the_same_portfolio_current)
{
    struct Case {
        int count;
        int current;
        int deleted;
        int expectedCurrent;
    };
    // After the current one it stays; before it, it moves down with it; the
    // current one itself: the first left is displayed.
    for (const Case& c : {Case{4, 4, 2, 3}, Case{4, 2, 3, 2}, Case{3, 2, 2, 1}, Case{1, 1, 1, 1}}) {
        portfolios().reset();
        for (int i = 1; i <= c.count; ++i)
            addPortfolio(builders::portfolio(QStringLiteral("P%1").arg(i)));
        portfolios().CurrentPortfolio = c.current;
        modPortfolio::PORTFOLIO_Delete(c.deleted);
        EXPECT_EQ(portfolios().PortfolioList.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(portfolios().CurrentPortfolio, c.expectedCurrent) << c.count << " " << c.deleted;
    }
    // Deleting the only portfolio leaves the list empty and the position as it was.
    EXPECT_TRUE(portfolioNames().empty());
}

TEST_F(ListOperations, add_rename_and_remove_holdings)
{
    addPortfolio(builders::portfolio("Growth"));
    modPortfolio::PORTFOLIO_Add(builders::portfolio("Income"));
    modPortfolio::PORTFOLIO_Rename(2, "  Retirement Fund  ");
    EXPECT_THAT(portfolioNames(), testing::ElementsAre("Growth", "Retirement Fund"));
    EXPECT_EQ(portfolios().PortfolioList[2].Name.text(), QString("Retirement Fund").leftJustified(30));

    PortfolioEntry& growth = portfolios().PortfolioList[1];
    for (const char* symbol : {"AAA", "BBB", "CCC"}) {
        growth.Holdings.push_back(holding(symbol, 10));
        growth.Holdings.back().Transactions.push_back(transaction(1, 1, symbol, 10, 1));
    }
    portfolios().CurrentPortfolio = 1;
    modPortfolio::PORTFOLIO_Entry_Delete(); // nothing marked: nothing removed
    EXPECT_THAT(holdingSymbols(1), testing::ElementsAre("AAA", "BBB", "CCC"));
    growth.Holdings[2].Symbol.assign(QStringLiteral("EMPTY"));
    modPortfolio::PORTFOLIO_Entry_Delete();
    EXPECT_THAT(holdingSymbols(1), testing::ElementsAre("AAA", "CCC"));
    EXPECT_EQ(growth.Holdings[2].Transactions[1].Symbol.trimmed(), "CCC");
    // A real holding named EMPTY is removed only by position.
    growth.Holdings[1].Symbol.assign(QStringLiteral("EMPTY"));
    modPortfolio::PORTFOLIO_Entry_Delete(2);
    EXPECT_THAT(holdingSymbols(1), testing::ElementsAre("EMPTY"));
    modPortfolio::PORTFOLIO_Entry_Delete(1);
    EXPECT_TRUE(holdingSymbols(1).empty());
}

TEST_F(ListOperations, value_dates_and_prior_holdings)
{
    PortfolioEntry p = builders::portfolio("Growth", 1000);
    p.Holdings.push_back(holding("AAA", 100));
    p.Holdings.back().Close = 2.5f;
    p.Holdings.push_back(holding("BBB", 50));
    p.Holdings.back().Close = 4.0f;
    p.Holdings.push_back(holding("CCC", 0));
    p.Holdings.back().Close = 9.0f; // a prior holding adds nothing
    addPortfolio(p);
    EXPECT_DOUBLE_EQ(modPortfolio::Determine_CurrentValue(1), 1450);
    addPortfolio(builders::portfolio("Unpriced", 300));
    portfolios().PortfolioList[2].Holdings.push_back(holding("DDD", 10));
    EXPECT_DOUBLE_EQ(modPortfolio::Determine_CurrentValue(2), 300);
    EXPECT_THROW(modPortfolio::Determine_CurrentValue(3), std::runtime_error);
    // Summed as currency: exactly the four-place amount, not 10000.300099999999.
    PortfolioEntry fractions = builders::portfolio("Fractions", 10000.0001);
    fractions.Holdings.push_back(holding("EEE", 3));
    fractions.Holdings.back().Close = 0.1f;
    addPortfolio(fractions);
    EXPECT_EQ(modPortfolio::Determine_CurrentValue(3), 10000.3001);
    // A damaged price beyond the currency range is shown as it sums, neither wrapped nor fatal.
    portfolios().PortfolioList[3].Holdings[1].Close = 1e30f;
    EXPECT_GT(modPortfolio::Determine_CurrentValue(3), 2.9e30);

    EXPECT_EQ(modPortfolio::ConvertDate(toOleDate(QDate(1999, 12, 31))), "31/12/1999");
    EXPECT_EQ(modPortfolio::ConvertDate(toOleDate(QDate(2005, 1, 1))), "01/01/2005");
    EXPECT_EQ(modPortfolio::ConvertDate(toOleDate(QDate(2004, 3, 5)) + 0.75), "05/03/2004");

    portfolios().PortfolioList[1].Holdings[2].Quantity = 0;
    const QString prior = modPortfolio::PriorHoldings(1);
    EXPECT_EQ(prior, "BBB CCC ");
    portfolios().CurrentPortfolio = 1;
    EXPECT_EQ(modPortfolio::PriorHoldings(0), prior);
    EXPECT_EQ(modPortfolio::PriorHoldings(2), "");
    struct Case {
        QString list;
        QString symbol;
        bool current;
    };
    for (const Case& c : {Case{prior, "BBB", false}, Case{prior, " CCC ", false}, Case{prior, "AAA", true},
                          Case{prior, "bbb", true}, Case{prior, "", false}, Case{"", "", true}, Case{"", "BBB", true}})
        EXPECT_EQ(modPortfolio::RETURN_IsCurrent(c.list, c.symbol), c.current) << c.list.toStdString() << "|"
                                                                              << c.symbol.toStdString();
}

TEST_F(ListOperations, renaming_a_symbol_in_two_portfolios_keeps_every_transaction_after_a_reload)
{
    addPortfolio(builders::portfolio("Growth", 10000));
    addPortfolio(builders::portfolio("Income", 10000));
    auto add = [](std::int16_t portfolio, std::int16_t type, const char* symbol, std::int32_t quantity, double price) {
        TransactionRecord t = transaction(portfolio, type, QString::fromLatin1(symbol), quantity, price);
        modPortfolio::PORTFOLIO_Transaction_Add(t);
    };
    add(1, 1, "ABC", 100, 2);
    add(1, 7, "ABC", 0, 15);
    add(1, 1, "AMP", 10, 1);
    add(1, 1, "ZZZ", 10, 1);
    add(2, 1, "ABC", 100, 1);
    add(2, 1, "XYZ", 300, 3); // Income already holds the new symbol
    portfolios().CurrentPortfolio = 2;

    EXPECT_TRUE(modPortfolio::renameHoldings("ABC", "XYZ"));
    modPortfolio::ClearPortfolioList();
    modPortfolio::Startup_Portfolios();

    EXPECT_THAT(holdingSymbols(1), testing::ElementsAre("AMP", "XYZ", "ZZZ")); // symbol order kept
    const HoldingEntry& renamed = portfolios().PortfolioList[1].Holdings[2];
    ASSERT_EQ(renamed.Transactions.size(), 3u);
    EXPECT_EQ(renamed.Transactions[2].Type, TransactionType::CashDividend);
    EXPECT_EQ(renamed.Transactions[2].Symbol.text(), QString("XYZ").leftJustified(15));
    // Income keeps one holding: the units added, the average weighted, ABC's buy appended.
    ASSERT_THAT(holdingSymbols(2), testing::ElementsAre("XYZ"));
    const HoldingEntry& merged = portfolios().PortfolioList[2].Holdings[1];
    EXPECT_EQ(merged.Quantity, 400);
    EXPECT_DOUBLE_EQ(merged.AveragePrice, 2.5);
    ASSERT_EQ(merged.Transactions.size(), 3u);
    EXPECT_EQ(merged.Transactions[2].Price, 1);

    // The portfolio on display no longer holds ABC; renaming what it does not hold answers false.
    portfolios().CurrentPortfolio = 1;
    EXPECT_FALSE(modPortfolio::renameHoldings("ABC", "DEF"));
    EXPECT_TRUE(modPortfolio::renameHoldings("AMP", "amp"));
}

// A rename makes one holding of two where a portfolio holds both symbols.
// That holding keeps to the limits of a holding (its transactions, its
// quantity), or the rename is refused whole: every portfolio is checked
// before any is changed, and one whose merge alone would fit is left as well.
TEST_F(ListOperations, a_rename_that_would_merge_holdings_past_a_limit_is_refused_in_every_portfolio)
{
    // A holding of `quantity` units filed with `transactions` buys of one unit.
    const auto heldWith = [](const char* symbol, std::int32_t quantity, int transactions) {
        HoldingEntry h = holding(QString::fromLatin1(symbol), quantity, 1);
        h.Transactions.resize(std::size_t(transactions) + 1, transaction(0, TransactionType::Buy, symbol, 1, 1));
        return h;
    };
    constexpr int kHalf = modPortfolio::kMostTransactions / 2 + 1; // two of them: one past the limit
    constexpr auto kMost = std::int32_t(modPortfolio::kMostQuantity);
    constexpr auto kLeast = std::int32_t(modPortfolio::kLeastQuantity);
    const QString transactionsPast = "32,768 transactions, more than the 32,767 a holding can number";
    const QString unitsPast = "units, outside the -2,147,483,648 to 2,147,483,647 a holding can store";
    struct Case {
        HoldingEntry renamed;
        HoldingEntry kept;
        QString refusal; // what "Both" would pass; empty when the rename fits
    };
    const Case cases[] = {
        {heldWith("ABC", 100, kHalf), heldWith("XYZ", 100, kHalf - 1), ""},
        {heldWith("ABC", 100, kHalf), heldWith("XYZ", 100, kHalf), transactionsPast},
        {heldWith("ABC", kMost - 5, 1), heldWith("XYZ", 5, 1), ""},
        {heldWith("ABC", kMost, 1), heldWith("XYZ", 1, 1), "a quantity of 2,147,483,648 " + unitsPast},
        {heldWith("ABC", kLeast, 1), heldWith("XYZ", -1, 1), "a quantity of -2,147,483,649 " + unitsPast},
        {heldWith("ABC", 1'500'000'000, kHalf), heldWith("XYZ", 1'500'000'000, kHalf),
         transactionsPast + " and a quantity of 3,000,000,000 " + unitsPast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        portfolios().reset();
        PortfolioEntry fits = builders::portfolio("Fits");
        fits.Holdings.push_back(heldWith("ABC", 100, 1));
        fits.Holdings.push_back(heldWith("XYZ", 100, 1));
        addPortfolio(fits);
        PortfolioEntry both = builders::portfolio("Both");
        both.Holdings.push_back(c.renamed);
        both.Holdings.push_back(c.kept);
        addPortfolio(both);
        const PortfolioListType before = portfolios().PortfolioList;

        const QStringList refusals = modPortfolio::renameRefusals(" ABC ", "XYZ");
        EXPECT_EQ(portfolios().PortfolioList, before);
        if (c.refusal.isEmpty()) {
            EXPECT_THAT(refusals, testing::IsEmpty());
            modPortfolio::renameHoldings("ABC", "XYZ");
            ASSERT_THAT(holdingSymbols(2), testing::ElementsAre("XYZ"));
            const HoldingEntry& merged = portfolios().PortfolioList[2].Holdings[1];
            EXPECT_EQ(merged.Transactions.size(), c.renamed.Transactions.size() + c.kept.Transactions.size() - 1);
            EXPECT_EQ(merged.Quantity, std::int64_t{c.renamed.Quantity} + c.kept.Quantity);
            continue;
        }
        EXPECT_THAT(refusals, testing::ElementsAre("\"Both\": ABC and XYZ together would hold " + c.refusal + "."));
        // Asked without the check, the rename is a fault that changes nothing.
        EXPECT_THROW(modPortfolio::renameHoldings("ABC", "XYZ"), std::runtime_error);
        EXPECT_EQ(portfolios().PortfolioList, before);
    }
}

// The portfolios are numbered with a 16-bit number, by which holdings and
// transactions name theirs: past 32,767 a new portfolio is refused with a
// message and the list (and so the saved files) stays as it was.
TEST_F(ListOperations, a_portfolio_past_the_16_bit_count_is_refused)
{
    auto& list = portfolios().PortfolioList;
    list.reserve(32'768);
    list.resize(32'767); // entry 0 and 32,766 portfolios
    EXPECT_TRUE(modPortfolio::PORTFOLIO_Add(builders::portfolio("Last")));
    ModalScript script;
    script.answerMessageBox(1);
    EXPECT_FALSE(modPortfolio::PORTFOLIO_Add(builders::portfolio("One more")));
    EXPECT_EQ(list.size(), 32'768u);
    EXPECT_EQ(list.back().Name.trimmed(), "Last");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "File Full");
    EXPECT_TRUE(script.shown()[0].text.contains("32767 portfolios")) << script.shown()[0].text.toStdString();
    list.assign(1, PortfolioEntry{});
}
} // namespace list_operations_test
