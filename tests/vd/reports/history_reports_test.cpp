// The three transaction-history reports over one portfolio that holds every
// kind of transaction: their pages, what the options list, and the cases
// where they differ.
#include "tests/support/golden.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/reports/report_fixture.h"

#include "vd/core/regional_settings.h"
#include "vd/portfolio/portfolio_context.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

using ::testing::ElementsAreArray;

namespace {

// Runs the three transaction-history reports through their options dialog and checks the page each
// one makes. The fixture adds one portfolio with every kind of transaction, pageOf answers the
// dialog and returns the page, and small helpers reduce that page to its headings and its number
// of rows. The parameterised test puts each combination of flags through all three reports, so
// that the same transactions are counted under each grouping. The remaining tests cover whole
// pages, order, wording and the choice of portfolio.
const QString kBySymbol = QStringLiteral("Trans History - Sorted by Symbol");
const QString kByType = QStringLiteral("Trans History - Sorted by Type");
const QString kByDate = QStringLiteral("Trans History - Sorted by Date");

// Builds the dialog's answers, keyed by control name, with the click that confirms them. No test
// here passes an entry, so they all report on entry 0 of the portfolio list.
QVariantMap options(bool current, bool prior, bool cash, int entry = 0)
{
    return {{QStringLiteral("chkIncludeCurrent"), current},
            {QStringLiteral("chkIncludePrior"), prior},
            {QStringLiteral("chkIncludeCash"), cash},
            {QStringLiteral("cmbPortfolioName"), entry},
            {QStringLiteral("click"), QStringLiteral("lblOK")}};
}

// The section headings of a page in order, a holding's mark included.
std::vector<QString> headings(const QString& page)
{
    // The group runs to the end of the cell and not to the end of the bold text, because the mark
    // of a holding may follow it. A cell with a bold AAA and then (Prior Holding) gives "AAA
    // (Prior Holding)" once the closing tag is removed.
    static const QRegularExpression heading(QStringLiteral("<tr><td><b>(.*?)</td>"));
    std::vector<QString> found;
    for (const auto& match : heading.globalMatch(page))
        found.push_back(match.captured(1).remove(QStringLiteral("</b>")));
    return found;
}

// Counts rows by the width of their first cell. Headings open with a plain cell and are left out,
// so a change to this markup in the reports needs the same change here.
int rowCount(const QString& page) { return int(page.count(QStringLiteral("<tr><td width='70'>"))); }

QString longDate(const char* iso)
{
    // Goes through the regional settings, so the expected headings follow the date format in force
    // instead of a fixed pattern.
    return vd::RegionalSettings::current().longDate(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate));
}

class HistoryReports : public ReportFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the portfolio is added to the state it has
        // prepared.
        ReportFixture::SetUp();
        addHistoryPortfolio();
    }

    QString pageOf(const QString& report, const QVariantMap& choices)
    {
        ModalScript script;
        // The answer has to be in place before the report runs, since the dialog comes up during
        // the run. The script stays in scope until the page is taken.
        script.answerOptionsDialog(choices);
        // An ASSERT would not compile in a function that returns a value, so a failed run is
        // recorded and the page is still returned.
        EXPECT_TRUE(run(report));
        return page();
    }
};

TEST_F(HistoryReports, pages_match_their_golden_files)
{
    const std::pair<QString, const char*> reports[] = {
        {kBySymbol, "by_symbol.html"}, {kByType, "by_type.html"}, {kByDate, "by_date.html"}};
    for (const auto& [report, golden] : reports) {
        // The returned text is not needed: the comparison takes the page's bytes, so encoding and
        // line ends count too.
        pageOf(report, options(true, true, true));
        EXPECT_TRUE(matchesGolden(pageBytes(), sourceTree() + QStringLiteral("/tests/vd/reports/golden/") +
                                                   QLatin1String(golden)));
    }
}

struct FlagCase {
    // Becomes the end of the test's name, where the test library accepts only letters, digits and
    // underscores.
    const char* name;
    bool current, prior, cash;
    std::vector<const char*> bySymbol;
    std::vector<const char*> byDate; // the days, newest first
    std::vector<const char*> byType;
    // The counts add up over the flags: 15 current, 2 prior and 5 cash rows make 22 with all
    // three, 17 without cash and 20 without prior. A transaction added to the fixture's portfolio
    // changes every case that lists its kind.
    int rows; // the same in the three reports
};

// Adds the flag parameter in a class of its own, so the tests on HistoryReports still run once
// each.
class HistoryOptions : public HistoryReports, public ::testing::WithParamInterface<FlagCase> {};

std::vector<QString> texts(const std::vector<const char*>& items)
{
    return std::vector<QString>(items.begin(), items.end());
}

TEST_P(HistoryOptions, list_the_sections_and_rows_the_flags_ask_for)
{
    const FlagCase& c = GetParam();
    const QVariantMap choice = options(c.current, c.prior, c.cash);

    const QString bySymbol = pageOf(kBySymbol, choice);
    // The match covers order as well as content, so a section in the wrong place fails like a
    // missing one.
    EXPECT_THAT(headings(bySymbol), ElementsAreArray(texts(c.bySymbol)));
    EXPECT_EQ(rowCount(bySymbol), c.rows);

    const QString byDate = pageOf(kByDate, choice);
    // The cases hold ISO dates, which are turned into the long form that the page uses for its
    // headings.
    std::vector<QString> days;
    for (const char* iso : c.byDate)
        days.push_back(longDate(iso));
    EXPECT_THAT(headings(byDate), ElementsAreArray(days));
    EXPECT_EQ(rowCount(byDate), c.rows);

    const QString byType = pageOf(kByType, choice);
    EXPECT_THAT(headings(byType), ElementsAreArray(texts(c.byType)));
    EXPECT_EQ(rowCount(byType), c.rows);
}

// In the order of the sections on the by-type page. The cash section has to stay first, because
// withoutCash removes the first item without looking at it.
const std::vector<const char*> kAllTypeSections = {
    "Cash Transactions", "Buy Transactions", "Sell Transactions", "Dividend Cash Transactions",
    "Dividend Reinvestment Transactions", "Exercise Derivative Transactions", "Add Equity/Derivative Transactions",
    "Instalment Transactions", "Final Instalment Transactions", "Contribution Transactions",
    "Final Contribution Transactions", "Outstanding Balance Updates"};

// Works on its own copy, so kAllTypeSections keeps its cash section for the other cases. The list
// must not be empty.
std::vector<const char*> withoutCash(std::vector<const char*> sections)
{
    sections.erase(sections.begin());
    return sections;
}

// The holdings: AAA prior; BHP, BHPO, CBA, NEG current; ZZZ current without
// transactions. BHP has a transaction dated before the inception and CBA one
// after today: both keep their day.
INSTANTIATE_TEST_SUITE_P(
    Flags, HistoryOptions,
    ::testing::Values(
        FlagCase{"all", true, true, true,
                 {"Cash Transactions", "AAA (Prior Holding)", "BHP (Current Holding)", "BHPO (Current Holding)",
                  "CBA (Current Holding)", "NEG (Current Holding)"},
                 {"2026-04-01", "2026-01-05", "2025-12-01", "2025-11-03", "2025-10-06", "2025-09-02", "2025-09-01",
                  "2025-08-04", "2025-07-01", "2025-06-02", "2025-05-05", "2025-04-01", "2025-03-03", "2025-02-03",
                  "2025-01-06", "2024-12-20"},
                 kAllTypeSections, 22},
        FlagCase{"holdings_without_cash", true, true, false,
                 {"AAA (Prior Holding)", "BHP (Current Holding)", "BHPO (Current Holding)", "CBA (Current Holding)",
                  "NEG (Current Holding)"},
                 {"2026-04-01", "2026-01-05", "2025-12-01", "2025-11-03", "2025-10-06", "2025-09-02", "2025-09-01",
                  "2025-08-04", "2025-07-01", "2025-06-02", "2025-03-03", "2025-02-03", "2025-01-06", "2024-12-20"},
                 withoutCash(kAllTypeSections), 17},
        FlagCase{"current_and_cash", true, false, true,
                 {"Cash Transactions", "BHP (Current Holding)", "BHPO (Current Holding)", "CBA (Current Holding)",
                  "NEG (Current Holding)"},
                 {"2026-04-01", "2026-01-05", "2025-12-01", "2025-11-03", "2025-10-06", "2025-09-02", "2025-09-01",
                  "2025-08-04", "2025-07-01", "2025-05-05", "2025-04-01", "2025-03-03", "2025-02-03", "2025-01-06",
                  "2024-12-20"},
                 kAllTypeSections, 20},
        FlagCase{"current_only", true, false, false,
                 {"BHP (Current Holding)", "BHPO (Current Holding)", "CBA (Current Holding)", "NEG (Current Holding)"},
                 {"2026-04-01", "2026-01-05", "2025-12-01", "2025-11-03", "2025-10-06", "2025-09-02", "2025-09-01",
                  "2025-08-04", "2025-07-01", "2025-03-03", "2025-02-03", "2025-01-06", "2024-12-20"},
                 withoutCash(kAllTypeSections), 15},
        FlagCase{"prior_and_cash", false, true, true,
                 {"Cash Transactions", "AAA (Prior Holding)"},
                 {"2025-06-02", "2025-05-05", "2025-04-01", "2025-03-03", "2025-02-03", "2025-01-06"},
                 {"Cash Transactions", "Buy Transactions", "Sell Transactions"}, 7},
        FlagCase{"prior_only", false, true, false, {"AAA (Prior Holding)"}, {"2025-06-02", "2025-02-03"},
                 {"Buy Transactions", "Sell Transactions"}, 2},
        FlagCase{"cash_only", false, false, true, {"Cash Transactions"},
                 {"2025-05-05", "2025-04-01", "2025-03-03", "2025-01-06"}, {"Cash Transactions"}, 5},
        FlagCase{"nothing", false, false, false, {}, {}, {}, 0}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(HistoryReports, nothing_listed_leaves_the_template_around_an_empty_table)
{
    const QString shown = pageOf(kBySymbol, options(false, false, false));
    // The marker that splits the template must not reach the page, even when there are no rows to
    // put in its place.
    EXPECT_TRUE(shown.contains(QStringLiteral("<!--<SPLIT>-->")) == false);
    EXPECT_TRUE(shown.contains(QStringLiteral("<table></table>")));
    // The part of the template after the table is still written, down to its final line end.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("</html>\r\n")));
}

TEST_F(HistoryReports, rows_keep_their_recorded_order_within_a_holding)
{
    const QString shown = pageOf(kBySymbol, options(true, true, true));
    // BHP's dividend is dated before its reinvestment but was recorded after it.
    EXPECT_LT(shown.indexOf(QStringLiteral("04/08/2025</td><td>100 shares reinvested")),
              shown.indexOf(QStringLiteral("01/07/2025</td><td>$123.456 cash dividend added.")));
    // ZZZ is a current holding without transactions, so it gets no heading even with every flag
    // on.
    EXPECT_FALSE(shown.contains(QStringLiteral("ZZZ")));
}

TEST_F(HistoryReports, a_question_mark_in_a_portfolio_name_stays_in_the_sentence)
{
    // By symbol, the date is in the first cell and the amount has three decimals. The name's
    // question mark has to come through unchanged here and in the two pages below.
    EXPECT_TRUE(pageOf(kBySymbol, options(true, true, true))
                    .contains(QStringLiteral("<td width='70'>05/05/2025</td><td>$750.000 sent to Kids? Savings.</td>")));
    // By date, the day is already in the heading, so a cash row has an empty first cell, and the
    // amount has two decimals.
    EXPECT_TRUE(pageOf(kByDate, options(true, true, true))
                    .contains(QStringLiteral("<td width='70'></td><td>$750.00 sent to Kids? Savings.</td>")));
    // By type, the row has both cells: the date, then an empty one where a cash row has no symbol.
    EXPECT_TRUE(pageOf(kByType, options(true, true, true))
                    .contains(QStringLiteral("<td width='70'>05/05/2025</td><td width='70'></td><td>$750.00 sent to "
                                             "Kids? Savings.</td>")));
}

TEST_F(HistoryReports, by_date_a_day_lists_cash_rows_before_holding_rows)
{
    const QString shown = pageOf(kByDate, options(true, true, true));
    const qsizetype day = shown.indexOf(longDate("2025-01-06"));
    // Both searches start at the day's heading, so a similar row under an earlier heading cannot
    // be taken for this one.
    const qsizetype cashRow = shown.indexOf(QStringLiteral("<td width='70'></td><td>$5,000.00 added to portfolio."), day);
    const qsizetype buyRow =
        shown.indexOf(QStringLiteral("<td width='70'>[BHP]</td><td>200 units bought at $40.000 each.</td>"), day);
    EXPECT_LT(day, cashRow);
    EXPECT_LT(cashRow, buyRow);
    // No transaction is dated 31 December, and a day without any gets no heading.
    EXPECT_EQ(shown.indexOf(longDate("2025-12-31")), -1);
}

TEST_F(HistoryReports, by_date_a_portfolio_begun_today_has_todays_section)
{
    // Removes the portfolio that SetUp added. The new one then becomes number 1 in the list and
    // entry 0 in the dialog.
    vd::portfolios().reset();
    addEmptyPortfolio(QStringLiteral("New"));
    vd::TransactionRecord added;
    added.Type = vd::TransactionType::CashAdded;
    added.Price = 10;
    // Inception and transaction both fall on the report's today, so the range of days is a single
    // day and has to include its last one.
    added.Date = vd::toOleDate(kReportToday);
    vd::portfolios().PortfolioList[1].CashTransactions.push_back(added);
    EXPECT_THAT(headings(pageOf(kByDate, options(true, true, true))),
                ElementsAreArray(std::vector<QString>{longDate("2026-03-16")}));
}

TEST_F(HistoryReports, current_and_prior_follow_the_chosen_portfolio_not_the_one_on_display)
{
    // In the second portfolio AAA is current, and that portfolio is on display.
    const int other = addEmptyPortfolio(QStringLiteral("Other"));
    vd::HoldingEntry aaa;
    aaa.Symbol.assign(QStringLiteral("AAA"));
    aaa.Quantity = 7;
    vd::portfolios().PortfolioList[other].Holdings.push_back(aaa);
    // The dialog still picks entry 0, where AAA is a prior holding. If the report looked at the
    // portfolio on display, AAA would count as current and the prior-only page would be empty.
    vd::portfolios().CurrentPortfolio = other;
    EXPECT_THAT(headings(pageOf(kBySymbol, options(false, true, false))),
                ElementsAreArray(std::vector<QString>{QStringLiteral("AAA (Prior Holding)")}));
}

} // namespace
