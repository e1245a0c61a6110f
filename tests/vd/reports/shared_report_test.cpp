// The run that every report shares: the registry, the options question, the
// template's reading and cutting, and the page that only a complete run
// replaces.
#include "tests/support/modal_script.h"
#include "tests/vd/reports/report_fixture.h"

#include "tests/support/printers.h"
#include "tests/support/program/planted_place.h"
#include "tests/support/program/planted_place_snapshot.h"
#include "vd/reports/modReports.h"

#include <gmock/gmock.h>

#include <iostream>


using platform::ui::ModalBox;
using ::testing::ElementsAre;

namespace {

// Follows a report from its lookup in the registry to the page on disk, and checks that a run
// which stops early leaves the earlier page as it was. Most tests put known bytes or a small
// template in place, set the dialog answers in a ModalScript, run the report and then compare the
// return value, the boxes shown and the file. The answers have to be set before the run. A
// portfolio without transactions keeps the report's body to an empty table, so the expected pages
// can be written out in full.
const QString kBySymbol = QStringLiteral("Trans History - Sorted by Symbol");
// Stands where the report writes its page, so any touch by a failed run shows as a difference in
// bytes.
const QByteArray kPreviousPage = "<html>previous page</html>\r\n";

// Keeps the registry's order, which the first test compares as the menu order.
std::vector<QString> registryNames()
{
    std::vector<QString> names;
    for (const vd::ReportEntry& entry : vd::ReportRegistry())
        names.push_back(entry.ReportName);
    return names;
}

using ReportRegistry = ReportFixture;

TEST_F(ReportRegistry, lists_the_four_reports_in_menu_order_and_is_built_anew_by_each_start_up)
{
    EXPECT_THAT(registryNames(),
                ElementsAre("Trans History - Sorted by Symbol", "Trans History - Sorted by Type",
                            "Trans History - Sorted by Date", "Portfolio Performance"));
    const vd::reports::ReportObject* first = vd::modReports::findReport(QStringLiteral("Portfolio Performance"));
    vd::modReports::STARTUP_Reports();
    // A second start-up has to replace the entries, not add four more behind them.
    EXPECT_EQ(vd::ReportRegistry().size(), 4u);
    EXPECT_EQ(registryNames().back(), QStringLiteral("Portfolio Performance"));
    EXPECT_NE(vd::modReports::findReport(QStringLiteral("Portfolio Performance")), first);
}

TEST_F(ReportRegistry, looks_reports_up_by_trimmed_display_name)
{
    // The blanks around the name are ignored; index 2 is the third report in menu order.
    EXPECT_EQ(vd::modReports::findReport(QStringLiteral("  Trans History - Sorted by Date ")),
              vd::ReportRegistry()[2].Report.get());
    // Case counts, and an empty name finds nothing.
    EXPECT_EQ(vd::modReports::findReport(QStringLiteral("trans history - sorted by date")), nullptr);
    EXPECT_EQ(vd::modReports::findReport(QString()), nullptr);
}

TEST_F(ReportRegistry, every_report_without_a_portfolio_says_so_and_leaves_the_page)
{
    // No portfolio is added in this test, which is what makes every run stop.
    writeFile(QStringLiteral("Data/HTML/Report.html"), kPreviousPage);
    for (const QString& name : registryNames()) {
        // A new script for each report, so that the count of one box applies to that run alone.
        ModalScript script;
        script.answerMessageBox(1);
        EXPECT_FALSE(run(name)) << name.toStdString();
        // Counts every kind of dialog, so it also shows that the options are not asked for when
        // there is no portfolio.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("No portfolio found."));
        EXPECT_EQ(script.shown()[0].title, QStringLiteral("Report Error"));
    }
    // Checked once after the loop, which covers all the runs, since none may have changed the
    // file.
    EXPECT_EQ(pageBytes(), kPreviousPage);
}

// One case of the shared run on the report by symbol over a portfolio
// without transactions, so that the page is the template around an empty body.
struct FlowCase {
    const char* name;
    // The template's text; null keeps the installed one.
    const char* templateText;
    // Deletes the installed template before the run.
    bool removeTemplate;
    // True answers the options with Enter, false cancels them.
    bool confirm;
    // The message box shown, when one is.
    const char* title;
    // Compared only when a title is given.
    const char* message;
    // The page after the run; null when the previous page must stay.
    const char* page;
};

class SharedReportRun : public ReportFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(SharedReportRun, writes_the_page_only_when_every_step_succeeds)
{
    const FlowCase& c = GetParam();
    // Without a portfolio the run would end at "No portfolio found." before it reaches the
    // template.
    addEmptyPortfolio(QStringLiteral("Family Fund"));
    writeFile(QStringLiteral("Data/HTML/Report.html"), kPreviousPage);
    // Tests the pointer, not the length: the empty text of zero_byte_template does write an empty
    // file, while null leaves the installed template in place.
    if (c.templateText)
        writeTemplate(QStringLiteral("TransHist_Symbol.html"), QByteArray(c.templateText));
    if (c.removeTemplate)
        removeTemplate(QStringLiteral("TransHist_Symbol.html"));

    ModalScript script;
    if (c.confirm)
        script.answerOptionsDialog({{QStringLiteral("key"), QStringLiteral("Enter")}});
    else
        script.cancelOptionsDialog();
    // A box is answered only in the cases that expect one.
    if (c.title)
        script.answerMessageBox(1);

    // The run reports success exactly in the cases that name a new page.
    EXPECT_EQ(run(kBySymbol), c.page != nullptr);
    const auto boxes = script.shown(ModalBox::MessageBox);
    if (c.title) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.message));
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    // Compares whole files, so a partly written page would fail as well.
    EXPECT_EQ(pageBytes(), c.page ? QByteArray(c.page) : kPreviousPage);
}

// The expected page is header, body, footer and a closing line end. For two_markers that is
// "<h1>x</h1>", then "<table></table>" for the empty portfolio, then "<p>y</p>"; the text after
// the second marker is gone. The zero-byte and the lower-case template fail with the same message,
// since neither holds the marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedReportRun,
    ::testing::Values(
        FlowCase{"cancelled_options", nullptr, false, false, nullptr, nullptr, nullptr},
        FlowCase{"missing_template", nullptr, true, true, "Template Not Found",
                 "The template for this report could not be found.", nullptr},
        FlowCase{"zero_byte_template", "", false, true, "Template Error", "The template for this report is invalid.",
                 nullptr},
        FlowCase{"lower_case_marker", "<h1>x</h1><!--<split>--><p>y</p>", false, true, "Template Error",
                 "The template for this report is invalid.", nullptr},
        FlowCase{"two_markers", "<h1>x</h1><!--<SPLIT>--><p>y</p><!--<SPLIT>--><p>lost</p>", false, true, nullptr,
                 nullptr, "<h1>x</h1><table></table><p>y</p>\r\n"},
        FlowCase{"commas_and_line_ends_dropped", "<h1>Hello,  world</h1>\r\n<!--<SPLIT>-->\r\n<p>a, b</p>\r\n", false,
                 true, nullptr, nullptr, "<h1>Helloworld</h1><table></table><p>ab</p>\r\n"},
        FlowCase{"marker_at_the_start", "<!--<SPLIT>--></body>", false, true, nullptr, nullptr,
                 "<table></table></body>\r\n"}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(ReportFixture, a_second_run_replaces_the_first_page_whole)
{
    addEmptyPortfolio(QStringLiteral("Family Fund"));
    // Longer than the second template, so that remains of the first page would show behind the
    // second if the file were not replaced whole.
    writeTemplate(QStringLiteral("TransHist_Symbol.html"), "<h1>first</h1><!--<SPLIT>--><p>end of first</p>");
    {
        // Each run has a script of its own, which ends with the block before the next one begins.
        ModalScript script;
        script.answerOptionsDialog({{QStringLiteral("key"), QStringLiteral("Enter")}});
        ASSERT_TRUE(run(kBySymbol));
    }
    writeTemplate(QStringLiteral("TransHist_Symbol.html"), "<h1>second</h1><!--<SPLIT>-->");
    {
        ModalScript script;
        script.answerOptionsDialog({{QStringLiteral("key"), QStringLiteral("Enter")}});
        ASSERT_TRUE(run(kBySymbol));
    }
    EXPECT_EQ(pageBytes(), QByteArray("<h1>second</h1><table></table>\r\n"));
}

// A page that cannot be written (a folder, a link to nowhere at its name)
// or a template that cannot be read (a folder, a fifo, a link to nowhere)
// is one box naming it and why, never a fault of the program; nothing
// waits on the fifo and nothing stands changed.
TEST_F(ReportFixture, a_page_or_template_that_cannot_be_used_is_one_box_naming_it)
{
    addEmptyPortfolio(QStringLiteral("Family Fund"));
    const QString page = path(QStringLiteral("Data/HTML/Report.html"));
    const QString templateFile = path(QStringLiteral("Data/HTML/TEMPLATE_Report/TransHist_Symbol.html"));
    const struct Case {
        QString place;
        Plant plant;
        FileUse use;
    } cases[] = {
        {page, Plant::FolderAtFileName, FileUse::Written},
        {templateFile, Plant::FolderAtFileName, FileUse::Read},
        {templateFile, Plant::Fifo, FileUse::Read},
        {templateFile, Plant::LinkToNowhere, FileUse::Read},
        {templateFile, Plant::Unreadable, FileUse::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plant << " at " << c.place.toStdString());
        // Clears what the previous case planted: the first call removes files and links, the
        // second folders. Both places are cleared because the plant moves from the page to the
        // template between cases.
        for (const QString& place : {page, templateFile}) {
            QFile::remove(place);
            QDir(place).removeRecursively();
        }
        // A valid template comes first, so that in the page's case only the writing can fail.
        writeTemplate(QStringLiteral("TransHist_Symbol.html"), "<h1>page</h1><!--<SPLIT>-->");
        // A returned text is the reason why this kind of plant cannot be made here; the case is
        // then passed over with a note, not failed.
        if (const auto skipped = plantAt(c.place, c.plant, path(QStringLiteral("outside")))) {
            std::cout << "[  SKIPPED ] " << c.plant << ": " << skipped->toStdString() << "\n";
            continue;
        }
        // Taken after planting and before the run, to compare with what stands there afterwards.
        const QString before = standingAt(c.place);
        ModalScript script;
        // The options are confirmed in every case, so the run goes on to the template and the
        // page.
        script.answerOptionsDialog({{QStringLiteral("key"), QStringLiteral("Enter")}});
        script.answerMessageBox(1);
        EXPECT_FALSE(run(kBySymbol));
        ASSERT_EQ(script.shown(platform::ui::ModalBox::MessageBox).size(), 1u);
        // The expected text depends on the use: the page is told of as written, the template as
        // read.
        EXPECT_EQ(script.shown(platform::ui::ModalBox::MessageBox).front().text,
                  toldOfPlace(c.place, c.plant, c.use) + QStringLiteral(" The report was not made."));
        EXPECT_EQ(standingAt(c.place), before);
    }
}

} // namespace
