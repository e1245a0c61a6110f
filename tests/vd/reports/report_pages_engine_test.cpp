// The four report pages in the browser engine: each loads, its title and
// section headings read back in order, and an accented name comes through
// the page's single-byte charset intact. With VD_REPORT_PNG_DIR set, each
// page is also saved there as the engine draws it.
#include "tests/platform/browser/browser_driver.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/reports/report_fixture.h"

#include "platform/browser/web_browser.h"

#include <gmock/gmock.h>

#include <QDir>

using ::testing::ElementsAreArray;

namespace {

// Runs a report through the registry, loads the page it wrote into the browser engine and compares
// what the engine reports with the case's expectations. Each PageCase gives the report to run, the
// entry to pick in the options dialog and the texts to find. The run has to succeed before the
// page is loaded, because the cases share one output file, Data/HTML/Report.html. The optional
// picture is taken last, from the same browser.
struct PageCase {
    const char* report;
    const char* file;
    int portfolioEntry; // 0 the history portfolio, 1 the performance portfolio
    const char* title;
    // Only the leading headings, in page order; the page may hold more after them.
    std::vector<const char*> firstHeadings;
    // A cell that holds an accented name.
    const char* cellContaining;
    // The whole text of the cell, not a part of it; compared after decoding as UTF-8.
    const char* accentedCell;
};

class ReportPagesInTheEngine : public ReportFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ReportPagesInTheEngine, load_with_their_title_headings_and_accents)
{
    const PageCase& c = GetParam();
    // Both portfolios are added in every case and in this order, so that entry 0 is the history
    // portfolio and entry 1 the performance one.
    addHistoryPortfolio();
    addPerformancePortfolio();
    {
        ModalScript script;
        // The answers are set before run, which meets the dialog while it is working.
        script.answerOptionsDialog({{QStringLiteral("cmbPortfolioName"), c.portfolioEntry},
                                    {QStringLiteral("key"), QStringLiteral("Enter")}});
        // The performance portfolio's run also brings up an exception list that has to be closed.
        if (c.portfolioEntry == 1)
            script.closeExceptionList();
        // Stops here on failure, as there would be no fresh page to load.
        ASSERT_TRUE(run(QString::fromLatin1(c.report)));
    }
    // The page where the program shows it, beside its templates' style sheet.
    platform::browser::WebBrowser browser;
    testing_browser::showForTest(browser);
    ASSERT_TRUE(testing_browser::navigateAndWait(browser, path(QStringLiteral("Data/HTML/Report.html"))));
    using testing_browser::evaluate;
    EXPECT_EQ(evaluate(browser, QStringLiteral("document.title")).toString(), QString::fromLatin1(c.title));

    // Takes the bold texts inside tables of 90% width, in document order.
    const QStringList headings =
        evaluate(browser, QStringLiteral("Array.from(document.querySelectorAll(\"table[width='90%'] b\"))"
                                         ".map(function (b) { return b.textContent; })"))
            .toStringList();
    // Must come before the comparison: taking more headings than the list holds would step past
    // its end.
    ASSERT_GE(headings.size(), qsizetype(c.firstHeadings.size()));
    EXPECT_THAT(std::vector<QString>(headings.begin(), headings.begin() + qsizetype(c.firstHeadings.size())),
                ElementsAreArray(std::vector<QString>(c.firstHeadings.begin(), c.firstHeadings.end())));

    // An enclosing cell comes before the cells nested in it, so the last match is an innermost
    // one. With no match the text is empty and the comparison fails. The search text stands
    // between single quotes in the script, so it must not contain one.
    const QString cell = evaluate(browser, QStringLiteral("Array.from(document.querySelectorAll('td'))"
                                                          ".map(function (td) { return td.textContent; })"
                                                          ".filter(function (t) { return t.indexOf('%1') >= 0; })"
                                                          ".pop()")
                                               .arg(QLatin1String(c.cellContaining)))
                             .toString();
    EXPECT_EQ(cell, QString::fromUtf8(c.accentedCell));

    // Unset and empty both mean that no picture is saved.
    if (const QString folder = qEnvironmentVariable("VD_REPORT_PNG_DIR"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        testing_browser::settle();
        // The picture takes the case's file name, so by_symbol.html is saved as by_symbol.png.
        browser.grab().save(QDir(folder).filePath(QString::fromLatin1(c.file).replace(".html", ".png")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    FourReports, ReportPagesInTheEngine,
    ::testing::Values(
        PageCase{"Trans History - Sorted by Symbol", "by_symbol.html", 0, "Transaction History - Sorted by Symbol",
                 {"Cash Transactions", "AAA", "BHP"}, "received from", "$2,000.000 received from Soci\u00e9t\u00e9 Fund."},
        PageCase{"Trans History - Sorted by Type", "by_type.html", 0, "Transaction History - Sorted by Type",
                 {"Cash Transactions", "Buy Transactions", "Sell Transactions"}, "received from",
                 "$2,000.00 received from Soci\u00e9t\u00e9 Fund."},
        PageCase{"Trans History - Sorted by Date", "by_date.html", 0, "Transaction History - Sorted by Date",
                 {"Wednesday, 1 April 2026", "Monday, 5 January 2026"}, "received from",
                 "$2,000.00 received from Soci\u00e9t\u00e9 Fund."},
        PageCase{"Portfolio Performance", "performance.html", 1, "Portfolio Performance - Summary and Current Holdings",
                 {"Portfolio Summary", "Current Holdings"}, "Holdings Ltd", "Caf\u00e9 Holdings Ltd"}),
    [](const ::testing::TestParamInfo<PageCase>& info) {
        // A test name may not hold a dot, so by_symbol.html gives by_symbol.
        return QString::fromLatin1(info.param.file).section(u'.', 0, 0).toStdString();
    });

} // namespace
