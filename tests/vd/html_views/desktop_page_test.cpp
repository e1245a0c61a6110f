// The desktop page: markers, lists and file handling, checked against golden
// pages (date and regional settings pinned) and small cases.
#include "vd/html_views/desktop_page.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modDesktop.h"

#include "tests/support/modal_script.h"
#include "tests/support/program/temp_installation.h"
#include "tests/vd/html_views/fake_desktop_sources.h"
#include "vd/core/regional_settings.h"

#include <gtest/gtest.h>

#include <QFile>

namespace desktop_page_test {
using namespace vd;
using namespace vd::html_views;

namespace {

// Generates desktop pages from templates with fixed sources and compares the bytes, either with
// golden files or with short expected strings. The fixture puts a FakeDesktopSources into the
// shared html views context, where PARSE_Html finds it; the tests on single lists pass the same
// fake straight to generateDesktopContent and use no files. Locale and date are fixed, as both
// would otherwise change the page from one run to the next. A test fills the fake first and
// generates afterwards.
const QString kAllMarkers = QStringLiteral(
    "<!--VD DESKTOP--><!--DATE LONG-->|<!--DATE SHORT-->|<!--PORTFOLIO LIST-->|<!--QUICK LINKS-->|<!--MODULE LIST-->|"
    "<!--ALERT LIST-->|<!--REPORT LIST-->|<!--NOTIFICATION LIST-->\n");

// Compares with a golden page; a missing golden page is written from the
// actual one (to be reviewed and committed) and the check fails.
void expectGolden(const QByteArray& actual, const QString& name)
{
    // The golden pages are in the source tree, not in the temporary installation, so a page
    // written here outlives the run.
    QFile file(QStringLiteral(VD_TEST_SOURCE_DIR "/tests/vd/html_views/golden/") + name);
    if (!file.exists()) {
        // A failed ASSERT leaves only this helper, which must return void for that; the calling
        // test goes on to its next check.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(actual);
        ADD_FAILURE() << "golden page written: " << file.fileName().toStdString();
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(actual, file.readAll()) << name.toStdString();
}

// Holds a temporary installation with the fake sources in place. The context owns the fake, and
// the fixture keeps a plain pointer through which tests change the lists between generations.
class DesktopPageTest : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        auto owned = std::make_unique<FakeDesktopSources>();
        // The pointer is taken before the move, after which the local owner is empty.
        sources = owned.get();
        vd::htmlViews().DesktopSources = std::move(owned);
    }
    void TearDown() override
    {
        // This ends the fake's life, so the sources pointer must not be used from here on. The
        // context is shared, and without the reset the fake would stay in place for later tests.
        vd::htmlViews().DesktopSources = nullptr;
        RegionalSettings::unpin();
        TempInstallation::TearDown();
    }

    // Generates the page from `templateText`; returns the page's bytes.
    QByteArray generate(const QString& templateText)
    {
        // The template is stored as Latin-1, so test templates have to keep to characters that
        // encoding has.
        writeFile(QStringLiteral("Data/HTML/TEMPLATE_Desktop/T.html"), templateText.toLatin1());
        modDesktop::PARSE_Html(path(QStringLiteral("Data/HTML/TEMPLATE_Desktop/T.html")),
                               path(QStringLiteral("Data/HTML/Desktop.html")));
        return readFile(QStringLiteral("Data/HTML/Desktop.html"));
    }

    // The first portfolio mixes three cases: BHP has an inactive alert, CBA an active one but a
    // holding of 0, and NAB an active one with 50 held. The second has no holdings at all and a
    // negative first amount.
    void fillDemo()
    {
        sources->portfolioList = {
            {stored(QStringLiteral("Long Term Shares"), 30), 1250.5, 15320.75,
             {{QStringLiteral("BHP"), 100}, {QStringLiteral("CBA"), 0}, {QStringLiteral("NAB"), 50}}},
            {stored(QStringLiteral("Trading"), 30), -20, 980, {}},
        };
        sources->flags[QStringLiteral("BHP")] = {0, -1};
        sources->flags[QStringLiteral("CBA")] = {-1, -1};
        sources->flags[QStringLiteral("NAB")] = {-1, -1};
        // The list is wrapped explicitly so that the optional holds a value; an unset optional
        // stands for a missing Quick Links heading and yields another row.
        sources->links = QList<FavouriteEntry>{{stored(QStringLiteral("Example News"), 50),
                                                stored(QStringLiteral("https://www.example.com/news"), 300)}};
        sources->modules = {QStringLiteral("Sample Module  ")};
        // "Q" gets no flags below, so one symbol without an alert stands between seven that have
        // one.
        sources->priority = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("Q"),  QStringLiteral("A3"),
                             QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A6"), QStringLiteral("A7")};
        for (const char* s : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"})
            sources->flags[QString::fromLatin1(s)] = {-1, -1};
        sources->notifications = QStringLiteral("<tr><td>note</td></tr>");
    }

    FakeDesktopSources* sources = nullptr;
};

// Doubling the text repeats each marker, the file-kind marker included. Every occurrence has to be
// filled, while the notifications are built a single time.
TEST_F(DesktopPageTest, EveryMarkerTwiceMatchesTheGoldenPage)
{
    fillDemo();
    const QByteArray page = generate(kAllMarkers + kAllMarkers);
    expectGolden(page, QStringLiteral("all_markers_twice.html"));
    EXPECT_EQ(sources->notificationBuilds, 1) << "one build serves every occurrence";
}

TEST_F(DesktopPageTest, InstalledTemplateWithDemoPortfoliosMatchesTheGoldenPage)
{
    fillDemo();
    // The template is copied from the source tree into the temporary installation, so the test
    // follows changes to the installed template and its golden page must change with it.
    writeFile(QStringLiteral("Data/HTML/TEMPLATE_Desktop/Default.html"),
              [] {
                  QFile file(QStringLiteral(VD_TEST_SOURCE_DIR "/install/Data/HTML/TEMPLATE_Desktop/Default.html"));
                  // A template that cannot be opened becomes an empty one, and the comparison with
                  // the golden page is what shows it.
                  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
              }());
    modDesktop::PARSE_Html(path(QStringLiteral("Data/HTML/TEMPLATE_Desktop/Default.html")),
                           path(QStringLiteral("Data/HTML/Desktop.html")));
    expectGolden(readFile(QStringLiteral("Data/HTML/Desktop.html")), QStringLiteral("default_demo.html"));
}

TEST_F(DesktopPageTest, TemplatesWithoutListsOrWithoutTheDesktopMarker)
{
    const QString plain = QStringLiteral("<!--VD DESKTOP--><p><!--DATE-->list</p>");
    // The word "list" in the text and the bare DATE marker do not count as list markers. The
    // template has no line end of its own, but each line is written with "\r\n", hence the added
    // pair.
    EXPECT_EQ(generate(plain), (plain + QStringLiteral("\r\n")).toLatin1()) << "no list marker: copied";
    const QString other = QStringLiteral("<p><!--PORTFOLIO LIST--></p>");
    EXPECT_EQ(generate(other), (other + QStringLiteral("\r\n")).toLatin1()) << "no file-kind marker: copied";
    // Three outcomes depend on the file-kind marker: with the desktop one the lists are filled,
    // with none the text is copied, and with the report one just a line end is left.
    EXPECT_EQ(generate(QStringLiteral("<!--VD REPORT--><!--DATE SHORT-->")), QByteArray("\r\n"))
        << "a report template gives an empty page";
    EXPECT_EQ(sources->notificationBuilds, 0) << "lists are built only for markers present";
}

TEST_F(DesktopPageTest, MissingTemplateIsReportedAndTheOldPageStays)
{
    // The old page is written first to show that the missing template is noticed before the output
    // is touched.
    writeFile(QStringLiteral("Data/HTML/Desktop.html"), "old page");
    const QString missing = path(QStringLiteral("Data/HTML/TEMPLATE_Desktop/Gone.html"));
    ModalScript script;
    script.answerMessageBox(1);
    modDesktop::PARSE_Html(missing, path(QStringLiteral("Data/HTML/Desktop.html")));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Access Error"));
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("The requested file '") + missing + QStringLiteral("' does not exist."));
    EXPECT_EQ(readFile(QStringLiteral("Data/HTML/Desktop.html")), QByteArray("old page"));
}

// The portfolio's alert picture follows its current holdings only.
TEST_F(DesktopPageTest, AlertPictureOfAPortfolio)
{
    // ZZZ has no entry in the flags, so it reads as default flags, meaning no alert. One active
    // alert outweighs an inactive one listed before it, and a holding of 0 is passed over: ACT
    // with 0 and DEF with 1 give the inactive picture.
    struct Case {
        const char* what;
        QList<DesktopHolding> holdings;
        const char* picture;
    } cases[] = {
        {"no information", {{QStringLiteral("ZZZ"), 10}}, "ALERTS_NONE.gif"},
        {"inactive then active", {{QStringLiteral("DEF"), 10}, {QStringLiteral("ACT"), 5}}, "ALERTS_ACTIVE.gif"},
        {"inactive only", {{QStringLiteral("DEF"), 10}}, "ALERTS_INACTIVE.gif"},
        {"prior holding with an active alert", {{QStringLiteral("ACT"), 0}, {QStringLiteral("DEF"), 1}},
         "ALERTS_INACTIVE.gif"},
    };
    // The two entries differ in their first number alone, so that number is what tells an active
    // alert from an inactive one.
    sources->flags[QStringLiteral("DEF")] = {0, -1};
    sources->flags[QStringLiteral("ACT")] = {-1, -1};
    for (const Case& c : cases) {
        sources->portfolioList = {{stored(QStringLiteral("P"), 30), 0, 0, c.holdings}};
        const QString page = generateDesktopContent(QStringLiteral("<!--PORTFOLIO LIST-->"), *sources);
        EXPECT_TRUE(page.contains(QStringLiteral("IMAGES_Desktop/") + QString::fromLatin1(c.picture))) << c.what;
    }
}

TEST_F(DesktopPageTest, ListRowsForQuickLinksAlertsAndModules)
{
    const QString marker = QStringLiteral("<!--QUICK LINKS-->");
    // An unset optional and an empty list are different states: the first asks the user to create
    // the heading, the second to add entries to it.
    sources->links.reset();
    EXPECT_EQ(generateDesktopContent(marker, *sources),
              QStringLiteral("<tr><td>No Quick Links, create a Quick Links heading in Web View to add entries to this "
                             "section.</td></tr>"));
    sources->links = QList<FavouriteEntry>{};
    EXPECT_EQ(generateDesktopContent(marker, *sources),
              QStringLiteral("<tr><td>Add entries to the Quick Links heading in Web View to see them here.</td></tr>"));

    // Neither symbol has flags, so the row is the same as for an empty priority list, which is
    // checked next.
    sources->priority = {QStringLiteral("AAA"), QStringLiteral("BBB")};
    EXPECT_EQ(generateDesktopContent(QStringLiteral("<!--ALERT LIST-->"), *sources),
              QStringLiteral("<tr><td><b>No active alerts on priority investments.</b></td></tr>"));
    sources->priority.clear();
    EXPECT_EQ(generateDesktopContent(QStringLiteral("<!--ALERT LIST-->"), *sources),
              QStringLiteral("<tr><td><b>No active alerts on priority investments.</b></td></tr>"));

    // The fake names no modules here, so these four come from the generator itself.
    EXPECT_EQ(generateDesktopContent(QStringLiteral("<!--MODULE LIST-->"), *sources),
              QStringLiteral("<a href='#VD_MODULE|||Information Manager'>Information Manager</a><br>"
                             "<a href='#VD_MODULE|||Data Processor'>Data Processor</a><br>"
                             "<a href='#VD_MODULE|||Intelligent Manual Data Entry'>Intelligent Manual Data Entry</a><br>"
                             "<a href='#VD_MODULE|||Backup Wizard'>Backup Wizard</a><br>"));
}

// Names with characters that would end the attribute or start a tag are
// written as character references; other names are written as they are.
TEST_F(DesktopPageTest, NamesAreEscapedInTextAndLink)
{
    // The names are padded to 30 characters, yet the expected links end right after the text, so
    // the padding must be removed before the name is written.
    sources->portfolioList = {{stored(QStringLiteral("O'Brien <b> & \"Co\""), 30), 0, 0, {}},
                              {stored(QStringLiteral("My Shares"), 30), 0, 0, {}}};
    const QString page = generateDesktopContent(QStringLiteral("<!--PORTFOLIO LIST-->"), *sources);
    // The href is in single quotes, so a bare apostrophe in O'Brien would end it early; it appears
    // as &#39; in the link and in the visible text alike.
    EXPECT_TRUE(page.contains(QStringLiteral(
        "<a href='#VD_PORTFOLIO|||O&#39;Brien &lt;b&gt; &amp; &quot;Co&quot;'>O&#39;Brien &lt;b&gt; &amp; &quot;Co&quot;</a>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<a href='#VD_PORTFOLIO|||My Shares'>My Shares</a>")));
}

} // namespace
} // namespace desktop_page_test
