// Applying transactions: cash, quantity, average price and stored price for
// each kind, exercises, and where new holdings go.
#include "tests/vd/portfolio/portfolio_market.h"

#include "tests/support/builders/builders.h"
#include "tests/support/printers.h"

#include "vd/core/record_codec.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ranges>
#include <utility>

namespace transactions_test {
using namespace vd;
using builders::cashTransaction;
using builders::holding;
using builders::transaction;
using Transactions = PortfolioMarket;

namespace {

// Takes the record by value and returns the changed copy, so these helpers nest inside the case
// table, as in fromExercise(withCosts(transaction(...))).
TransactionRecord withCosts(TransactionRecord t, double brokerage, double stampDuty = 0)
{
    t.Brokerage = brokerage;
    t.StampDuty = stampDuty;
    return t;
}

TransactionRecord fromExercise(TransactionRecord t)
{
    // The flag is a number, and -1 is its set value; the exercise dialog's tests expect the same
    // value on the resulting buy or sell.
    t.FromExercise = -1;
    return t;
}

// A holding put straight into the portfolio skips the engine step that gives a new holding its
// kinds, so the cases that exercise one set them here. The pair (2, 1) is settled in cash, while
// (2, 0) and (1, 0) take the put or call route.
HoldingEntry kinds(HoldingEntry h, std::int16_t primary, std::int16_t secondary)
{
    h.PrimaryType = primary;
    h.SecondaryType = secondary;
    return h;
}

// One scenario: a portfolio with cash and holdings, the exercise records
// when an exercise is involved, the transactions handed in in order, and the
// state of one holding afterwards.
struct Case {
    // Also becomes the suffix of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    double cash;
    std::vector<HoldingEntry> holdings;
    std::vector<TransactionRecord> transactions;
    double expectedCash;
    const char* symbol;
    // Zero is a valid expectation: a holding that is sold out or exercised stays in the list and
    // must still be found.
    std::int32_t quantity;
    double average;
    double storedPrice; // of the holding's last transaction
    // Counts real transactions only; the check adds one for the unused element at index 0.
    std::size_t transactionCount;
    // The exercise dialog's records: exercise price and put flag of the derivative,
    // the exercise's price, the result's costs.
    float exercisePrice = 0;
    // -1 for a put and 0 for a call, the same coding as in the derivative's information.
    std::int16_t derivativeType = 0;
    double exerciseTransactionPrice = 0;
    double resultBrokerage = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TransactionEffects : public PortfolioMarket, public testing::WithParamInterface<Case> {};

// Some of the sums behind the figures: the first buy costs 100 * 2.5 + 20 + 1.25 = 271.25, leaving
// 728.75 of 1000. The reinvestment averages (90 * 3.0 + 10 * 2.0) / 100 = 2.9 and leaves cash
// alone, costs included. The instalment adds 0.5 to the average and keeps the quantity; the final
// one pays back 1000 * 1.5. The cash-settled warrant yields 1000 * 0.35 - 30 = 320, the put 1000 *
// 5.0 - 40 = 4960, and the call returns its cost of 1000 * 0.2 = 200. Trailing fields left out
// keep their zero defaults.
const Case kCases[] = {
    {"first_buy_creates_the_holding", 1000, {}, {withCosts(transaction(1, 1, "BHP", 100, 2.5), 20, 1.25)},
     728.75, "BHP", 100, 2.5, 2.5, 1},
    {"second_buy_weighs_the_average", 1000, {},
     {transaction(1, 1, "BHP", 100, 2.5), transaction(1, 1, "BHP", 100, 3.0)}, 450, "BHP", 200, 2.75, 3.0, 2},
    {"sell_credits_price_less_brokerage", 0, {holding("BHP", 200, 2.75)},
     {withCosts(transaction(1, 2, "BHP", 50, 4.0), 10)}, 190, "BHP", 150, 2.75, 4.0, 1},
    {"selling_out_keeps_a_prior_holding", 0, {holding("BHP", 50, 2.75)}, {transaction(1, 2, "BHP", 50, 3.0)}, 150,
     "BHP", 0, 2.75, 3.0, 1},
    {"cash_dividend", 100, {holding("BHP", 50, 2.75)}, {transaction(1, 7, "BHP", 0, 45.60)}, 145.60, "BHP", 50, 2.75,
     45.60, 1},
    {"dividend_reinvestment", 100, {holding("BHP", 90, 3.0)}, {withCosts(transaction(1, 8, "BHP", 10, 2.0), 5, 1)},
     100, "BHP", 100, 2.9, 2.0, 1},
    {"balance_update_is_only_filed", 100, {holding("BHP", 90, 3.0)}, {transaction(1, 16, "BHP", 0, 0.75)}, 100,
     "BHP", 90, 3.0, 0.75, 1},
    {"instalment", 1000, {holding("IWB", 1000, 1.0)}, {transaction(1, 12, "IWB", 1000, 0.5)}, 500, "IWB", 1000, 1.5,
     0.5, 1},
    {"final_instalment_returns_the_cost", 0, {holding("IWB", 1000, 1.5)}, {transaction(1, 13, "IWB", 1000, 0.2)},
     1500, "IWB", 0, 1.5, 0.2, 1},
    {"add_issue_at_no_cost", 50, {holding("BHP", 100, 2.0)}, {transaction(1, 10, "BHP", 100, 0)}, 50, "BHP", 200, 1.0,
     0, 1},
    {"buy_from_exercise_pays_its_price_and_stores_the_exercise_price", 10000, {},
     {fromExercise(transaction(1, 1, "BHP", 1000, 5.20))}, 4800, "BHP", 1000, 5.20, 5.00, 1, 0, 0, 5.00},
    {"index_warrant_exercise_is_settled_in_cash", 0, {kinds(holding("XJOW", 1000, 0.1), 2, 1)},
     {withCosts(transaction(1, 9, "XJOW", 1000, 0.35), 30)}, 320, "XJOW", 0, 0.1, 0.35, 1},
    {"put_exercise_credits_the_sale_at_the_exercise_price", 0, {kinds(holding("BHPWP", 1000, 0.3), 2, 0)},
     {transaction(1, 9, "BHPWP", 1000, 5.0)}, 4960, "BHPWP", 0, 0.3, 5.0, 1, 5.0f, -1, 5.0, 40},
    {"flagged_sell_after_a_put_moves_no_cash", 4960, {holding("BHP", 1500, 4.0)},
     {fromExercise(withCosts(transaction(1, 2, "BHP", 1000, 5.1), 40))}, 4960, "BHP", 500, 4.0, 5.0, 1, 5.0f, -1,
     5.0, 40},
    {"call_exercise_returns_the_derivative_cost", 0, {kinds(holding("BHPO", 1000, 0.2), 1, 0)},
     {transaction(1, 9, "BHPO", 1000, 5.0)}, 200, "BHPO", 0, 0.2, 5.0, 1, 5.0f, 0, 5.0},
};

} // namespace

TEST_P(TransactionEffects, change_cash_quantity_average_and_stored_price)
{
    const Case& c = GetParam();
    PortfolioEntry p = builders::portfolio("Growth", c.cash);
    for (const HoldingEntry& h : c.holdings)
        p.Holdings.push_back(h);
    // Portfolios count from 1, since element 0 of the list is unused; the added one is therefore
    // number 1, which the transactions of the table name.
    addPortfolio(p);
    portfolios().CurrentPortfolio = 1;
    // These records are shared state that the exercise dialog normally fills. They are set for
    // every case, to zero where no exercise is involved, so that no value carries over from the
    // case before.
    portfolios().ExerciseInfo.ExercisePrice = c.exercisePrice;
    portfolios().ExerciseInfo.DerivativeType = c.derivativeType;
    portfolios().ExerciseTransaction.Price = c.exerciseTransactionPrice;
    portfolios().ExerciseResultTransaction.Brokerage = c.resultBrokerage;
    // Copied on purpose: the engine takes the record by reference and may rewrite its price, and
    // the table is const.
    for (TransactionRecord t : c.transactions)
        modPortfolio::PORTFOLIO_Transaction_Add(t);

    const PortfolioEntry& after = portfolios().PortfolioList[1];
    EXPECT_DOUBLE_EQ(currencyToDouble(after.CashBalance), c.expectedCash);
    // The search starts at the second element because the first is the unused slot. Symbols are
    // stored padded with blanks, hence the trim.
    const auto held = std::find_if(after.Holdings.begin() + 1, after.Holdings.end(),
                                   [&](const HoldingEntry& h) { return h.Symbol.trimmed() == c.symbol; });
    // Has to be an assertion that stops the test, as the lines below dereference the iterator.
    ASSERT_NE(held, after.Holdings.end());
    EXPECT_EQ(held->Quantity, c.quantity);
    EXPECT_DOUBLE_EQ(held->AveragePrice, c.average);
    ASSERT_EQ(held->Transactions.size(), c.transactionCount + 1);
    // Differs from the price paid for a flagged buy or sell: the buy at 5.20 takes 5200 from cash
    // but is stored at 5.00.
    EXPECT_DOUBLE_EQ(held->Transactions.back().Price, c.storedPrice);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransactionEffects, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transactions, cash_kinds_are_only_filed_and_the_caller_sees_the_exercise_price)
{
    addPortfolio(builders::portfolio("Growth", 1000));
    TransactionRecord added = cashTransaction(1, TransactionType::CashAdded, 500);
    modPortfolio::PORTFOLIO_Transaction_Add(added);
    // The engine files the 500 without moving the balance; for these kinds the change of cash is
    // left to the caller.
    EXPECT_EQ(currencyToDouble(portfolios().PortfolioList[1].CashBalance), 1000);
    // The unused first element plus the new record. The holdings list below likewise still has
    // only its first element.
    EXPECT_EQ(portfolios().PortfolioList[1].CashTransactions.size(), 2u);
    EXPECT_EQ(portfolios().PortfolioList[1].Holdings.size(), 1u);

    portfolios().ExerciseTransaction.Price = 5;
    TransactionRecord flagged = fromExercise(transaction(1, TransactionType::Buy, "BHP", 10, 5.2));
    modPortfolio::PORTFOLIO_Transaction_Add(flagged);
    // The engine writes the exercise price into the record it was handed, so the caller's own copy
    // changes from 5.2 to 5.
    EXPECT_EQ(flagged.Price, 5);
}

TEST_F(Transactions, new_holdings_take_their_kinds_and_their_place_in_symbol_order)
{
    addPortfolio(builders::portfolio("Growth", 100000));
    // Must be written before the first buy of BHPWE, because a new holding takes its kinds from
    // this information.
    writeInfo(builders::info("BHPWE", 2, 3));
    auto buy = [](const char* symbol) {
        TransactionRecord t = transaction(1, TransactionType::Buy, QString::fromLatin1(symbol), 1, 1);
        modPortfolio::PORTFOLIO_Transaction_Add(t);
    };
    // Returns the stored text untrimmed, so the check below also covers the padding to 15
    // characters and the leading blank of " NAB".
    auto symbols = [] {
        std::vector<QString> list;
        for (const HoldingEntry& h : portfolios().PortfolioList[1].Holdings | std::views::drop(1))
            list.push_back(h.Symbol.text());
        return list;
    };
    buy("CSL");
    buy("AMP");
    buy("WOW"); // after both
    buy("BHPWE"); // between
    buy("amp");   // lower case after every upper case, a holding of its own
    buy(" NAB");  // kept as typed, placed by its trimmed symbol
    buy("AMP");   // the existing holding
    EXPECT_THAT(symbols(), testing::ElementsAre(QString("AMP").leftJustified(15), QString("BHPWE").leftJustified(15),
                                                QString("CSL").leftJustified(15), QString(" NAB").leftJustified(15),
                                                QString("WOW").leftJustified(15), QString("amp").leftJustified(15)));
    const HoldingEntry& amp = portfolios().PortfolioList[1].Holdings[1];
    // The unused first element and the two buys of "AMP"; the buy of "amp" went to a holding of
    // its own.
    EXPECT_EQ(amp.Transactions.size(), 3u);
    EXPECT_EQ(amp.Quantity, 2);
    const HoldingEntry& warrant = portfolios().PortfolioList[1].Holdings[2];
    EXPECT_EQ(warrant.PrimaryType, 2);
    EXPECT_EQ(warrant.SecondaryType, 3);

    // Holdings out of order with a symbol held twice (a damaged file): a new
    // holding sorts them all, the two of one symbol kept in their order.
    std::vector<HoldingEntry>& holdings = portfolios().PortfolioList[1].Holdings;
    // Keeps the unused element 0 and drops the rest. The references taken above into this vector
    // are not to be used after this point.
    holdings.assign(1, HoldingEntry{});
    for (const auto& [symbol, units] : {std::pair("BBB", 1), std::pair("AAA", 2), std::pair("BBB", 3)})
        holdings.push_back(holding(QString::fromLatin1(symbol), units));
    buy("CCC");
    // The quantities tell the two BBB holdings apart: 1 was pushed before 3, and a sort that is
    // not stable could swap them.
    std::vector<std::pair<QString, std::int32_t>> placed;
    for (const HoldingEntry& h : holdings | std::views::drop(1))
        placed.emplace_back(h.Symbol.trimmed(), h.Quantity);
    EXPECT_THAT(placed, testing::ElementsAre(std::pair(QString("AAA"), 2), std::pair(QString("BBB"), 1),
                                             std::pair(QString("BBB"), 3), std::pair(QString("CCC"), 1)));
}

TEST(WeightedPrice, averages_by_quantity_and_keeps_the_old_average_when_nothing_is_held)
{
    // With nothing held before, the result is simply the new price.
    EXPECT_DOUBLE_EQ(modPortfolio::ReCalculateWeightedPrice(0, 0, 100, 2.5), 2.5);
    // (100 * 2.5 + 100 * 3) / 200 = 2.75.
    EXPECT_DOUBLE_EQ(modPortfolio::ReCalculateWeightedPrice(100, 2.5, 100, 3), 2.75);
    // 100 - 100 leaves a total of 0, which cannot be divided by, so the old average of 2.5 comes
    // back.
    EXPECT_DOUBLE_EQ(modPortfolio::ReCalculateWeightedPrice(100, 2.5, -100, 3), 2.5);
}

TEST_F(Transactions, a_quantity_beyond_32_bits_is_fatal)
{
    PortfolioEntry p = builders::portfolio("Growth", 0);
    p.Holdings.push_back(holding("BHP", 2'000'000'000, 1));
    addPortfolio(p);
    // Either quantity fits in 32 bits, but their sum of 4,000,000,000 is above the limit of
    // 2,147,483,647. The price of 0 keeps the amount of cash out of the test.
    TransactionRecord t = transaction(1, TransactionType::EquityOrDerivativeAdded, "BHP", 2'000'000'000, 0);
    EXPECT_THROW(modPortfolio::PORTFOLIO_Transaction_Add(t), std::runtime_error);
}
} // namespace transactions_test
