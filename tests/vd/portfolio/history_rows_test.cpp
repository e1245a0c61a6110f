// The transaction history's rows in its three orders: texts letter for
// letter, sections, fonts, keys, and what each history mode and the cash
// choice show.
#include "tests/support/builders/builders.h"
#include "tests/support/printers.h"

#include "vd/core/regional_settings.h"
#include "vd/portfolio/history_rows.h"
#include "vd/portfolio/modPortfolio.h"

#include <gmock/gmock.h>

namespace history_rows_test {
using namespace vd;
using builders::cashTransaction;
using builders::transaction;
using history_rows::Choice;
using testing::ElementsAre;

namespace {

// The expected texts hold day-first dates, dollar signs and negative amounts in brackets, all of
// which depend on the locale. Pinning it makes them the same on every machine, and unpinning keeps
// the choice from reaching later tests.
class HistoryRows : public testing::Test {
protected:
    void SetUp() override { RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia)); }
    void TearDown() override { RegionalSettings::unpin(); }
};

// A row as one line: "# " and the text for a heading ("#~ " struck through,
// "#$ " on the cash colour), else the text, "~" when struck through, and the key.
std::vector<std::string> lines(const std::vector<history_rows::Row>& rows)
{
    std::vector<std::string> out;
    for (const history_rows::Row& row : rows) {
        // Either of the two strike fonts counts, so the marks show that a row is struck through
        // but not whether it is bold.
        const bool struck = row.font == history_rows::Font::Bold8Strike || row.font == history_rows::Font::Plain8Strike;
        // For a heading the cash colour is checked before the strike, so a struck heading on that
        // colour would show as "#$ ". The key of a heading is not shown at all, and a test on
        // these lines cannot notice a change in it.
        if (row.heading)
            out.push_back(std::string(row.backColour == history_rows::kCashHeadingColour ? "#$ " : (struck ? "#~ " : "# "))
                          + row.text.toStdString());
        else
            out.push_back(row.text.toStdString() + (struck ? " ~" : "") + " [" + row.key.toStdString() + "]");
    }
    return out;
}

// The record comes in by value, so a case can wrap a builder call in place and get back the
// changed copy.
TransactionRecord other(TransactionRecord t, const char* portfolio)
{
    t.OtherPortfolio.assign(QString::fromLatin1(portfolio));
    return t;
}

// With this flag at -1, a type 1 transaction reads "called" and not "bought", and a type 2 one
// reads "put" and not "sold".
TransactionRecord exercised(TransactionRecord t)
{
    t.FromExercise = -1;
    return t;
}


HoldingEntry withTransactions(const char* symbol, std::int32_t quantity, std::vector<TransactionRecord> transactions)
{
    HoldingEntry h = builders::holding(QString::fromLatin1(symbol), quantity);
    // The records are added behind whatever the built holding already has in its list. The tests
    // count on the first one passed in showing with a key that ends in 1.
    h.Transactions.insert(h.Transactions.end(), transactions.begin(), transactions.end());
    return h;
}

// Cash transactions; AAA held with two transactions, BBB sold out with one,
// CCC held without any.
PortfolioEntry historyPortfolio()
{
    // The day of inception, 1 June 2004, lies before all transactions made here. The by-date test
    // adds one from 2003 to get in front of it.
    PortfolioEntry p = builders::portfolio("Growth", 1000, QDate(2004, 6, 1));
    p.CashTransactions.push_back(cashTransaction(1, 3, 500, QDate(2004, 6, 10)));
    p.CashTransactions.push_back(cashTransaction(1, 4, 20, QDate(2004, 6, 14)));
    // The position in Holdings makes the first half of a key: AAA gives 1-1 and 1-2, and BBB gives
    // 2-1. Changing the order of these pushes changes the keys expected in all the list tests.
    p.Holdings.push_back(withTransactions("AAA", 100, {transaction(1, 1, "AAA", 100, 2, QDate(2004, 6, 10)),
                                                        transaction(1, 7, "AAA", 0, 15, QDate(2004, 6, 14))}));
    p.Holdings.push_back(withTransactions("BBB", 0, {transaction(1, 2, "BBB", 50, 4, QDate(2004, 6, 10))}));
    p.Holdings.push_back(withTransactions("CCC", 10, {}));
    return p;
}

// The symbols stand in one string with a blank after each. BBB is shown as a prior holding because
// of it. CCC is named as well, but it has no transactions, so no list in these tests shows it.
const QString kPrior = QStringLiteral("BBB CCC ");

} // namespace

TEST_F(HistoryRows, row_texts_of_each_order_letter_for_letter)
{
    // The three texts differ in what the row's heading already tells. By symbol the row has the
    // date but no symbol, by date it has the symbol but no date, and by type it has both. Cash
    // rows have no symbol in any order, and by date they are not indented either.
    struct Case {
        TransactionRecord t;
        const char* bySymbol;
        const char* byDate;
        const char* byType;
    };
    // The orders also differ in decimals and wording, so one text cannot be derived from another.
    // A type 5 amount of 75.5 reads $75.500 by symbol but $75.50 by date and by type; a type 7
    // amount of 45.6 reads $45.600 by symbol and by date but $45.60 by type. The name "Income  "
    // loses its trailing blanks, amounts get a thousands separator while unit counts do not, and
    // -0.75 shows as ($0.750).
    const Case cases[] = {
        {cashTransaction(1, 3, 1234.5), "05/03/2004   $1,234.50 added to portfolio.", "$1,234.50 added to portfolio.",
         "05/03/2004   $1,234.50 added to portfolio."},
        {cashTransaction(1, 4, 20), "05/03/2004   $20.00 removed from portfolio.", "$20.00 removed from portfolio.",
         "05/03/2004   $20.00 removed from portfolio."},
        {other(cashTransaction(1, 5, 75.5), "Income  "), "05/03/2004   $75.500 received from Income.",
         "$75.50 received from Income.", "05/03/2004   $75.50 received from Income."},
        {other(cashTransaction(1, 6, 75.5), "Income"), "05/03/2004   $75.500 sent to Income.",
         "$75.50 sent to Income.", "05/03/2004   $75.50 sent to Income."},
        {transaction(1, 1, "BHP", 100, 2.5), "05/03/2004   100 units bought at $2.500 each.",
         "   [BHP]   100 units bought at $2.500 each.", "05/03/2004   [BHP]   100 units bought at $2.500 each."},
        {exercised(transaction(1, 1, "BHP", 100, 2.5)), "05/03/2004   100 units called at $2.500 each.",
         "   [BHP]   100 units called at $2.500 each.", "05/03/2004   [BHP]   100 units called at $2.500 each."},
        {transaction(1, 2, "BHP", 50, 4), "05/03/2004   50 units sold at $4.000 each.",
         "   [BHP]   50 units sold at $4.000 each.", "05/03/2004   [BHP]   50 units sold at $4.000."},
        {exercised(transaction(1, 2, "BHP", 50, 4)), "05/03/2004   50 units put at $4.000 each.",
         "   [BHP]   50 units put at $4.000 each.", "05/03/2004   [BHP]   50 units put at $4.000."},
        {transaction(1, 7, "BHP", 0, 45.6), "05/03/2004   $45.600 cash dividend added.",
         "   [BHP]   $45.600 cash dividend added.", "05/03/2004   [BHP]   $45.60 cash dividend added."},
        {transaction(1, 8, "BHP", 10, 2), "05/03/2004   10 shares reinvested at  $2.000 each.",
         "   [BHP]   10 shares reinvested at  $2.000 each.",
         "05/03/2004   [BHP]   10 shares reinvested at  $2.000 each."},
        {transaction(1, 9, "BHPW", 1000, 0.35), "05/03/2004   1000 units exercised at $0.350 each.",
         "   [BHPW]   1000 units exercised at $0.350.", "05/03/2004   [BHPW]   1000 units exercised at  $0.350 each."},
        {transaction(1, 10, "BHP", 100, 0), "05/03/2004   100 units added.", "   [BHP]   100 units added.",
         "05/03/2004   [BHP]   100 units added."},
        {transaction(1, 14, "BHPC", 1000, 0.5), "05/03/2004   $0.500 paid on 1000 units.",
         "   [BHPC]   $0.500 paid on 1000 units.", "05/03/2004   [BHPC]   $0.500 paid on 1000 units."},
        {transaction(1, 13, "IWB", 1000, 0.5), "05/03/2004   Outstanding balance of $0.500 paid on 1000 units.",
         "   [IWB]   Outstanding balance of $0.500 paid on 1000 units.",
         "05/03/2004   [IWB]   Outstanding Balance of $0.500 paid on 1000 units."},
        {transaction(1, 16, "IWB", 0, -0.75), "05/03/2004   Outstanding balance updated to ($0.750)",
         "   [IWB]   Outstanding balance updated to ($0.750)",
         "05/03/2004   [IWB]   Outstanding Balance updated to ($0.750)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(history_rows::bySymbolText(c.t), c.bySymbol);
        EXPECT_EQ(history_rows::byDateText(c.t), c.byDate);
        EXPECT_EQ(history_rows::byTypeText(c.t), c.byType);
    }
}

TEST_F(HistoryRows, keys_and_icons)
{
    // A cash type such as 3 gives the second number alone, "7", as cash belongs to no holding. The
    // other two types join the holding's and the transaction's number with a dash: 3 and 1 give
    // "3-1".
    EXPECT_EQ(history_rows::rowKey(3, 7, 0), "7");
    EXPECT_EQ(history_rows::rowKey(1, 3, 1), "3-1");
    EXPECT_EQ(history_rows::rowKey(16, 12, 40), "12-40");
    // Types 0, 11, 17 and -3 have no icon and give -1, which covers both ends of the range and the
    // gap inside it. Types 12 and 13 share an icon, as do 14 and 15.
    const std::vector<std::pair<int, int>> icons{{0, -1}, {1, 10}, {2, 11}, {3, 8}, {4, 9}, {5, 12}, {6, 13},
                                                 {7, 14}, {8, 15}, {9, 44}, {10, 47}, {11, -1}, {12, 45},
                                                 {13, 45}, {14, 46}, {15, 46}, {16, 48}, {17, -1}, {-3, -1}};
    for (const auto& [type, icon] : icons)
        EXPECT_EQ(history_rows::rowIcon(static_cast<std::int16_t>(type)), icon) << type;
}

TEST_F(HistoryRows, by_symbol_in_each_mode_with_and_without_cash)
{
    const PortfolioEntry p = historyPortfolio();
    // The expected sections are kept apart and joined for each choice, so every check below says
    // only which sections appear and in which order.
    const std::vector<std::string> cash{"#$ CASH Transactions", "10/06/2004   $500.00 added to portfolio. [1]",
                                        "14/06/2004   $20.00 removed from portfolio. [2]"};
    const std::vector<std::string> held{"# AAA", "10/06/2004   100 units bought at $2.000 each. [1-1]",
                                        "14/06/2004   $15.000 cash dividend added. [1-2]"};
    const std::vector<std::string> sold{"#~ BBB", "10/06/2004   50 units sold at $4.000 each. ~ [2-1]"};
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // The three flags of Choice stand for cash, current holdings and prior holdings, in that
    // order. Here the last is off, so the BBB section is absent.
    EXPECT_EQ(lines(history_rows::bySymbol(p, kPrior, Choice{true, true, false})), join({cash, held}));
    EXPECT_EQ(lines(history_rows::bySymbol(p, kPrior, Choice{true, true, true})), join({cash, held, sold}));
    EXPECT_EQ(lines(history_rows::bySymbol(p, kPrior, Choice{true, false, true})), join({cash, sold}));
    EXPECT_EQ(lines(history_rows::bySymbol(p, kPrior, Choice{false, true, true})), join({held, sold}));
    // With all three flags on, a portfolio without transactions still gives no rows, not even the
    // cash heading.
    EXPECT_TRUE(history_rows::bySymbol(PortfolioEntry{}, "", Choice{true, true, true}).empty());
}

TEST_F(HistoryRows, by_date_lists_today_first_and_cash_first_within_a_day)
{
    PortfolioEntry p = historyPortfolio();
    // A transaction after today is shown under today; one before the inception day under that day.
    p.Holdings[1].Transactions.push_back(transaction(1, 10, "AAA", 5, 0, QDate(2004, 7, 1)));
    // This becomes BBB's second transaction, key 2-2, although it is older than the first. Keys
    // follow the position in the list and not the date.
    p.Holdings[2].Transactions.push_back(transaction(1, 2, "BBB", 1, 4, QDate(2003, 1, 1)));
    const RegionalSettings& regional = RegionalSettings::current();
    // The expected heading is made with the same pinned settings that the rows use, so the test
    // does not fix the long date format itself.
    auto heading = [&regional](QDate date) { return "# " + regional.longDate(date).toStdString(); };
    // The 0.6 is a time of day, 14:24. Transactions of 14 June must still fall under today's
    // heading, so the fraction must not take part in comparing days.
    const OleDate today = toOleDate(QDate(2004, 6, 14)) + 0.6;

    // Days run from the newest to the oldest. Within a day cash comes first, then the holdings in
    // list order. The transaction of 1 July shows as 1-3 under 14 June, without a heading of its
    // own.
    EXPECT_EQ(lines(history_rows::byDate(p, kPrior, Choice{true, true, true}, today)),
              (std::vector<std::string>{heading(QDate(2004, 6, 14)), "$20.00 removed from portfolio. [2]",
                                        "   [AAA]   $15.000 cash dividend added. [1-2]",
                                        "   [AAA]   5 units added. [1-3]",
                                        heading(QDate(2004, 6, 10)), "$500.00 added to portfolio. [1]",
                                        "   [AAA]   100 units bought at $2.000 each. [1-1]",
                                        "   [BBB]   50 units sold at $4.000 each. ~ [2-1]",
                                        heading(QDate(2003, 1, 1)), "   [BBB]   1 units sold at $4.000 each. ~ [2-2]"}));
    // Current holdings only, no cash: a day with only a prior holding's transaction leaves no trace.
    EXPECT_EQ(lines(history_rows::byDate(p, kPrior, Choice{false, true, false}, today)),
              (std::vector<std::string>{heading(QDate(2004, 6, 14)), "   [AAA]   $15.000 cash dividend added. [1-2]",
                                        "   [AAA]   5 units added. [1-3]", heading(QDate(2004, 6, 10)),
                                        "   [AAA]   100 units bought at $2.000 each. [1-1]"}));
    // A portfolio that starts after today files everything under today.
    p.InceptionDate = toOleDate(QDate(2005, 1, 1));
    // Eight rows are one heading, two cash rows, three of AAA and two of BBB. The same
    // transactions gave ten rows above, where they fell under three headings.
    EXPECT_EQ(history_rows::byDate(p, kPrior, Choice{true, true, true}, today).size(), 8u);
}

TEST_F(HistoryRows, by_type_in_type_order_with_empty_sections_removed)
{
    PortfolioEntry p = historyPortfolio();
    p.Holdings[1].Transactions.push_back(transaction(1, 16, "AAA", 0, 1.25, QDate(2004, 6, 11)));
    // Type 14 is added before type 12, yet the Instalment section with 2-3 is expected ahead of
    // the Contribution section with 2-2. Sections therefore follow the type and not the order of
    // the list.
    p.Holdings[2].Transactions.push_back(transaction(1, 14, "BBB", 50, 0.5, QDate(2004, 6, 9)));
    p.Holdings[2].Transactions.push_back(transaction(1, 12, "BBB", 50, 0.5, QDate(2004, 6, 8)));
    const std::vector<std::string> cash{"#$ CASH Transactions", "10/06/2004   $500.00 added to portfolio. [1]",
                                        "14/06/2004   $20.00 removed from portfolio. [2]"};
    // Here the strike is on the rows of BBB and not on the headings, because a section can mix
    // current and prior holdings. Types without a transaction leave no heading behind.
    EXPECT_EQ(lines(history_rows::byType(p, kPrior, Choice{true, true, true})),
              (std::vector<std::string>{
                  cash[0], cash[1], cash[2], "# BUY Transactions",
                  "10/06/2004   [AAA]   100 units bought at $2.000 each. [1-1]", "# SELL Transactions",
                  "10/06/2004   [BBB]   50 units sold at $4.000. ~ [2-1]", "# DIVIDEND Cash Transaction",
                  "14/06/2004   [AAA]   $15.00 cash dividend added. [1-2]", "# Instalment Transactions",
                  "08/06/2004   [BBB]   $0.500 paid on 50 units. ~ [2-3]", "# Contribution Transactions",
                  "09/06/2004   [BBB]   $0.500 paid on 50 units. ~ [2-2]", "# Oustanding Balance Updates",
                  "11/06/2004   [AAA]   Outstanding Balance updated to $1.250 [1-3]"}));
    // Prior holdings only: the sections of current holdings are dropped, the cash section stays.
    EXPECT_EQ(lines(history_rows::byType(p, kPrior, Choice{true, false, true})),
              (std::vector<std::string>{cash[0], cash[1], cash[2], "# SELL Transactions",
                                        "10/06/2004   [BBB]   50 units sold at $4.000. ~ [2-1]",
                                        "# Instalment Transactions",
                                        "08/06/2004   [BBB]   $0.500 paid on 50 units. ~ [2-3]",
                                        "# Contribution Transactions",
                                        "09/06/2004   [BBB]   $0.500 paid on 50 units. ~ [2-2]"}));
}
} // namespace history_rows_test
