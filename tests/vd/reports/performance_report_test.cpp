// The performance report: its page, its figures in decimal arithmetic, the
// red font, the divisions that can meet a zero, and the problems it collects.
#include "tests/support/golden.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/reports/report_fixture.h"

#include "vd/core/record_codec.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/reports/REPORT_PortfolioPerformance.h"
#include "vd/reports/modReports.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QRegularExpression>

using platform::ui::ModalBox;
using ::testing::ElementsAre;

namespace {

// The name the report is registered under; run and findReport look it up by this text.
const QString kPerformance = QStringLiteral("Portfolio Performance");
// Enter accepts the options dialog's defaults, which selects the first portfolio, so each test
// puts the one it examines first.
const QVariantMap kChooseFirst = {{QStringLiteral("key"), QStringLiteral("Enter")}};

// The value of a summary row, without its line breaks.
QString summaryValue(const QString& page, const QString& label)
{
    // The label is escaped because some contain parentheses, as in "Cash Transferred(Out) : ". The
    // lazy group stops before any trailing <BR>, which the next group absorbs. Without a match the
    // result is an empty string.
    const QRegularExpression row(QStringLiteral("<b>") + QRegularExpression::escape(label) +
                                 QStringLiteral("</b></td><td width='25'></td><td valign='top'>(.*?)(<BR>)*</td></tr>"));
    return row.match(page).captured(1);
}

// The value beside a label in the block of `symbol`.
QString blockValue(const QString& page, const QString& symbol, const QString& label)
{
    // The closing '<' makes the whole symbol match, so a search for BHP would not stop at BHPO.
    const qsizetype block = page.indexOf(QStringLiteral("<B>Symbol : </B> </td><td colspan='3'>") + symbol + u'<');
    const QRegularExpression cell(QStringLiteral("<B>") + QRegularExpression::escape(label) +
                                  QStringLiteral(" : </B></td><td[^>]*>(.*?)(<br>)*</td>"));
    // Each block repeats the same labels, so matching starts at the block's offset and takes the
    // first cell found from there on.
    return cell.match(page, block).captured(1);
}

// Joins the messages of every exception list shown, in order of appearance, so a second list would
// make the result longer than expected.
QStringList exceptionMessages(const ModalScript& script)
{
    QStringList messages;
    for (const auto& record : script.shown(ModalBox::ExceptionList))
        messages << record.details.value(QStringLiteral("messages")).toStringList();
    return messages;
}

// Adds the two steps most tests here share: running the report with its dialogs scripted, and
// building a portfolio whose figures come from cash alone.
class PerformanceReport : public ReportFixture {
protected:
    // Runs the report on portfolio 1; the exception list is closed when shown.
    QString runOnFirst(bool expectExceptions)
    {
        // The script has to exist before run, because the report opens its dialogs inside that
        // call.
        ModalScript script;
        script.answerOptionsDialog(kChooseFirst);
        if (expectExceptions)
            script.closeExceptionList();
        EXPECT_TRUE(run(kPerformance));
        // The script ends with this function, so the count is saved in a member for tests that
        // check it afterwards.
        shownExceptions = script.shown(ModalBox::ExceptionList).size();
        return page();
    }
    // A portfolio with its cash and no holding.
    int cashPortfolio(double initial, double balance, std::vector<std::pair<std::int16_t, double>> cash = {})
    {
        // addEmptyPortfolio makes the balance equal to the initial cash. It is overwritten below
        // so that a case can state a gain or loss; the cash entries do not alter it.
        const int number = addEmptyPortfolio(QStringLiteral("Cash"), initial);
        vd::PortfolioEntry& p = vd::portfolios().PortfolioList[number];
        p.CashBalance = vd::currencyFromDouble(balance);
        for (const auto& [type, amount] : cash) {
            vd::TransactionRecord t;
            t.Type = type;
            t.Price = amount;
            // Dating the entries on the inception day keeps them inside the portfolio's life.
            t.Date = p.InceptionDate;
            p.CashTransactions.push_back(t);
        }
        return number;
    }
    std::size_t shownExceptions = 0;
};

TEST_F(PerformanceReport, page_matches_its_golden_file_and_the_problems_show_once_in_holding_order)
{
    addPerformancePortfolio();
    ModalScript script;
    // This test drives the script itself instead of using runOnFirst, because it needs the message
    // texts and not just the number of lists.
    script.answerOptionsDialog(kChooseFirst);
    script.closeExceptionList();
    ASSERT_TRUE(run(kPerformance));
    EXPECT_TRUE(matchesGolden(pageBytes(), sourceTree() + QStringLiteral("/tests/vd/reports/golden/performance.html")));
    EXPECT_EQ(script.shown(ModalBox::ExceptionList).size(), 1u);
    // NAB has neither an info nor a price file and gives two messages; WES has prices but no info
    // and gives one. The order is that of the holdings.
    EXPECT_THAT(exceptionMessages(script),
                ElementsAre("[REPORT ERROR] No information for NAB could be found.",
                            "[REPORT ERROR] No data for NAB could be found. Report results could be inaccurate.",
                            "[REPORT ERROR] No information for WES could be found."));
}

TEST_F(PerformanceReport, figures_come_from_exact_decimals_and_the_shown_texts)
{
    addPerformancePortfolio();
    const QString shown = runOnFirst(true);
    // 300 x 45.67 + 100 x 12.3456 + 10 x 48.5: the 4-byte closes count as written.
    EXPECT_EQ(summaryValue(shown, QStringLiteral("Current Equity Value: ")), QStringLiteral("$15,420.56"));
    // 15,420.56 of equity plus the stored cash balance of 5,432.10.
    EXPECT_EQ(summaryValue(shown, QStringLiteral("TOTAL Portfolio Value : ")), QStringLiteral("$20,852.66"));
    // Removals and transfers out are shown as stored, not negated.
    EXPECT_EQ(summaryValue(shown, QStringLiteral("Cash Removed : ")), QStringLiteral("$500.25"));
    EXPECT_EQ(summaryValue(shown, QStringLiteral("Cash Transferred(Out) : ")), QStringLiteral("$250.00"));
    // 3,000 added - 500.25 removed + 1,000 transferred in - 250 transferred out = 3,249.75.
    EXPECT_EQ(summaryValue(shown, QStringLiteral("NET Cash Movement : ")), QStringLiteral("$3,249.75"));
    // The total is set against the initial cash plus the net movement: 20,000 + 3,249.75 =
    // 23,249.75. The shortfall is 2,397.09, and 2,397.09 / 23,249.75 gives 10.3102%.
    EXPECT_EQ(summaryValue(shown, QStringLiteral("Return on Investment : ")),
              QStringLiteral("<font color='#FF0000'>-10.3102%</font>   over ~ 2.0000 Years."));
    // A close stored as 12.3456 shows as 12.346, and Value is that times the quantity.
    EXPECT_EQ(blockValue(shown, QStringLiteral("CBA"), QStringLiteral("Current")), QStringLiteral("$12.346"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("CBA"), QStringLiteral("Value")), QStringLiteral("$1,234.600"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("CBA"), QStringLiteral("Return")),
              QStringLiteral("<font color='#FF0000'>-0.154</font>"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("BHP"), QStringLiteral("Avg Price")), QStringLiteral("$40.1235"));
    // (45.67 - 40.12345) / 40.12345 = 0.13824, shown with two decimals.
    EXPECT_EQ(blockValue(shown, QStringLiteral("BHP"), QStringLiteral("Return (%)")), QStringLiteral("13.82%"));
    // NAB has no price file: N/A, and it is left out of the compositions.
    EXPECT_EQ(blockValue(shown, QStringLiteral("NAB"), QStringLiteral("Current")), QStringLiteral("N/A"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("NAB"), QStringLiteral("Return (%)")), QStringLiteral("N/A %"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("NAB"), QStringLiteral("Value")), QString());
    // The divisor is the equity value without cash: 13,701 / 15,420.56 = 88.85%. Each share is
    // rounded by itself, so the three add up to 100.01%.
    EXPECT_EQ(blockValue(shown, QStringLiteral("BHP"), QStringLiteral("Composition")), QStringLiteral("88.85%"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("CBA"), QStringLiteral("Composition")), QStringLiteral("8.01%"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("WES"), QStringLiteral("Composition")), QStringLiteral("3.15%"));
    // Blocks follow the holding list; the prior holding AAA has none.
    EXPECT_LT(shown.indexOf(QStringLiteral("</td><td colspan='3'>BHP<")), shown.indexOf(QStringLiteral("</td><td colspan='3'>CBA<")));
    // AAA is in the holding list with a quantity of 0, which makes it a prior holding.
    EXPECT_EQ(shown.indexOf(QStringLiteral("</td><td colspan='3'>AAA<")), -1);
    // Names from the user's data reach the page as text.
    EXPECT_EQ(summaryValue(shown, QStringLiteral("Portfolio Name: ")), QStringLiteral("Growth &amp; &lt;Income&gt;"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("CBA"), QStringLiteral("Name")), QStringLiteral("Commonwealth &lt;Bank&gt;"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("BHP"), QStringLiteral("SubSector")), QStringLiteral("Metals &amp; Mining"));
}

TEST_F(PerformanceReport, the_problems_are_shown_before_the_page_is_written)
{
    addPerformancePortfolio();
    auto* report = static_cast<vd::reports::REPORT_PortfolioPerformance*>(vd::modReports::findReport(kPerformance));
    // Content generation is called directly, without the options dialog, so the portfolio has to
    // be chosen here.
    report->PortfolioNum = 1;
    ModalScript script;
    script.closeExceptionList();
    report->REPORT_GenerateContent();
    EXPECT_EQ(script.shown(ModalBox::ExceptionList).size(), 1u);
    // The list has already been shown and closed at this point, and still no page exists.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Data/HTML/Report.html"))));
}

TEST_F(PerformanceReport, without_missing_files_no_exception_list_is_shown)
{
    const int number = addPerformancePortfolio();
    auto& holdings = vd::portfolios().PortfolioList[number].Holdings;
    // Entry 0 comes before the three named holdings, hence four entries. The cut drops NAB and
    // WES, the two whose files are missing.
    holdings.resize(4); // AAA, BHP and CBA: every file there
    runOnFirst(false);
    EXPECT_EQ(shownExceptions, 0u);
}

TEST_F(PerformanceReport, a_portfolio_without_current_holdings_gets_the_note)
{
    addEmptyPortfolio(QStringLiteral("Empty"), 500);
    const QString shown = runOnFirst(false);
    EXPECT_EQ(summaryValue(shown, QStringLiteral("Current Equity Value: ")), QStringLiteral("$0.00"));
    // The note is compared together with its surrounding markup, so a change to the heading or
    // table around it fails here too.
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "<b>Current Holdings</b></td></tr></table><br><table style='margin-left: 60px' cellpadding='0' "
        "cellspacing='2'><I>There are no current holdings in this Portfolio.</I></table>")));
}

// One portfolio made of cash only, with the two texts expected on its page. roi leaves out the
// "over ~ ... Years." ending, which the test appends.
struct ReturnCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    double initial;
    double balance;
    // Pairs of transaction type and amount, the amounts given without a sign. In the last case
    // type 4 takes 300 out and type 5 brings 100 in, a net of -$200.00.
    std::vector<std::pair<std::int16_t, double>> cash;
    const char* roi;
    const char* net;
};

class ReturnOnInvestment : public PerformanceReport, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnOnInvestment, is_red_only_below_zero_after_rounding)
{
    const ReturnCase& c = GetParam();
    cashPortfolio(c.initial, c.balance, c.cash);
    const QString shown = runOnFirst(false);
    EXPECT_EQ(summaryValue(shown, QStringLiteral("Return on Investment : ")),
              QString::fromUtf8(c.roi) + QStringLiteral("   over ~ 0.0000 Years."));
    EXPECT_EQ(summaryValue(shown, QStringLiteral("NET Cash Movement : ")), QString::fromUtf8(c.net));
}

// The colour turns between the second and third cases: -0.0030% stays black because it rounds to
// zero at two decimals, while -0.0100% is red. In the last case 1,000 - 300 + 100 equals the
// balance of 800, so the return is 0 although the net movement is red.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnOnInvestment,
    ::testing::Values(
        ReturnCase{"cash_only_return_of_zero", 0, 10000, {{3, 10000}}, "0.0000%", "$10,000.00"},
        ReturnCase{"just_below_zero_in_black", 100000, 99997, {}, "-0.0030%", "$0.00"},
        ReturnCase{"below_zero_in_red", 100000, 99990, {}, "<font color='#FF0000'>-0.0100%</font>", "$0.00"},
        // Nothing invested: no division, a return of 0.
        ReturnCase{"nothing_invested", 0, 0, {}, "0.0000%", "$0.00"},
        ReturnCase{"net_outflow_in_red", 1000, 800, {{4, 300}, {5, 100}},
                   "0.0000%", "<font color='#FF0000'>-$200.00</font>"}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

TEST_F(PerformanceReport, zero_divisors_give_figures_of_zero)
{
    // Balance and initial cash are equal, so the holding is the sole source of unusual figures.
    const int number = cashPortfolio(1000, 1000);
    vd::HoldingEntry free;
    free.Symbol.assign(QStringLiteral("FREE"));
    free.Quantity = 10;
    // A cost of zero is the divisor of the percentage return. The close of zero set up below makes
    // the equity value, the divisor of the composition, zero as well.
    free.AveragePrice = 0; // added at no cost
    vd::portfolios().PortfolioList[number].Holdings.push_back(free);
    // A price file of exactly one record, whose date is set and whose close keeps its default.
    QByteArray bar(vd::kPriceRecordLength, '\0');
    vd::PriceRecord closedAtZero;
    closedAtZero.Date = vd::toOleDate(kReportToday);
    vd::encodePriceRecord(closedAtZero, bar.data());
    writeFile(QStringLiteral("Data/Price Data/ASX/_FREE.vdd"), bar);
    // A blank info file is enough here. Without one the report would show an exception list, which
    // runOnFirst(false) has not scripted.
    writeFile(QStringLiteral("Data/Info/ASX/_FREE.vdi"), QByteArray(3290, ' '));

    const QString shown = runOnFirst(false);
    EXPECT_EQ(blockValue(shown, QStringLiteral("FREE"), QStringLiteral("Composition")), QStringLiteral("0.00%"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("FREE"), QStringLiteral("Return (%)")), QStringLiteral("0.00%"));
    EXPECT_EQ(blockValue(shown, QStringLiteral("FREE"), QStringLiteral("Return")), QStringLiteral("0.000"));
}

} // namespace
