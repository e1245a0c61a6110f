// The desktop view on the real browser engine: its refresh, and clicks on the
// rendered page's links, each dispatched to recorded actions.
#include "vd/html_views/VIEW_frmDesktop.h"

#include "platform/browser/web_browser.h"
#include "tests/platform/browser/browser_driver.h"
#include "tests/support/modal_script.h"
#include "tests/support/program/temp_installation.h"
#include "tests/vd/html_views/fake_desktop_sources.h"
#include "tests/vd/html_views/fake_link_actions.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modDesktop.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

namespace desktop_view_test {
using namespace vd;
using namespace vd::html_views;
using namespace testing_browser;

namespace {

// Runs the desktop view with a real browser control: a refresh generates the page from this
// template and loads it, and clicks on its links come back as recorded actions. The fixture
// supplies fixed sources for the page and a recorder for the actions, each owned by the code under
// test and reached through a plain pointer. A test sets the template name and the sources,
// refreshes, and only then clicks or reads the page. The last two links carry no usable kind and
// argument, to show that such clicks do nothing.
const QByteArray kTemplate =
    "<!--VD DESKTOP--><html><head><title>Desk</title></head><body style='font-size:20px'>"
    "<table><!--PORTFOLIO LIST--></table><table><!--ALERT LIST--></table><!--MODULE LIST--><!--REPORT LIST-->"
    "<a id='own' href='#top'>own anchor</a><br><a id='bare' href='#VD_MODULE'>bare kind</a></body></html>";

// The view is a member and so lives until after TearDown, while the sources go during it; nothing
// may refresh the view after that point.
class DesktopViewTest : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        // Later parts of a path are appended directly, so the trailing slash is needed.
        core().HtmlPath = path(QStringLiteral("Data/HTML/"));
        writeFile(QStringLiteral("Data/HTML/TEMPLATE_Desktop/Default.html"), kTemplate);
        auto ownedSources = std::make_unique<FakeDesktopSources>();
        sources = ownedSources.get();
        // The second name has an apostrophe and angle brackets, so its link works only if escaping
        // in the page and decoding in the browser undo each other.
        sources->portfolioList = {{stored(QStringLiteral("My Shares"), 30), 0, 0, {}},
                                  {stored(QStringLiteral("O'Brien <1>"), 30), 0, 0, {}}};
        sources->priority = {QStringLiteral("XYZ")};
        // XYZ gets an active alert; without it the alert list would have no link to click.
        sources->flags[QStringLiteral("XYZ")] = {-1, -1};
        sources->modules = {QStringLiteral("Unknown Tool")};
        vd::htmlViews().DesktopSources = std::move(ownedSources);
        auto owned = std::make_unique<FakeLinkActions>();
        actions = owned.get();
        // The view owns the recorder from here on; the plain pointer was taken before the move.
        desktop.setLinkActions(std::move(owned));
        desktop.resize(900, 700);
        desktop.show();
    }
    void TearDown() override
    {
        vd::htmlViews().DesktopSources = nullptr;
        // The settings record is shared by the whole program, so a template name set by one test
        // would otherwise reach the next.
        modSettings::record().UserSettings.General.DesktopTemplate = QStringLiteral("Default");
        RegionalSettings::unpin();
        TempInstallation::TearDown();
    }
    bool refresh()
    {
        desktop.DESKTOP_Update();
        // Loading goes on after DESKTOP_Update returns. Without this wait a click or a script
        // could still meet the previous page.
        return platform::browser::waitForLoad(desktop.Desktop());
    }
    // Clicks the link whose href is `href`; waits for an action when one is
    // expected, else lets any report arrive.
    void click(const QString& href, bool acts = true)
    {
        // The count is taken before the click, so the wait below sees a new action even when it
        // repeats the last one.
        const auto before = actions->calls.size();
        // The selector puts the href in double quotes, so the apostrophe of O'Brien needs no
        // escaping. It is matched against the decoded attribute, not the character references in
        // the page source.
        ASSERT_TRUE(clickElement(desktop.Desktop(), QStringLiteral("a[href=\"%1\"]").arg(href))) << href.toStdString();
        if (acts) {
            EXPECT_TRUE(waitUntil([&] { return actions->calls.size() > before; })) << href.toStdString();
        }
        // After an action, a short pause lets an unwanted second one show up. With no action
        // expected there is nothing to wait for, so the pause is longer.
        settle(acts ? 100 : 500);
    }

    VIEW_frmDesktop desktop;
    FakeDesktopSources* sources = nullptr;
    FakeLinkActions* actions = nullptr;
};

TEST_F(DesktopViewTest, EmptyTemplateSettingFallsBackToDefaultOnce)
{
    // Blanks count as an empty setting. The first refresh shows the box and stores "Default", so
    // the second finds a name and stays silent.
    modSettings::record().UserSettings.General.DesktopTemplate = QStringLiteral("  ");
    ModalScript script;
    script.answerMessageBox(1);
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(refresh());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Template Error"));
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("No default Desktop template has been selected (please select "
                                                        "one in settings). Attempting to use Default."));
    EXPECT_EQ(modSettings::record().UserSettings.General.DesktopTemplate, QStringLiteral("Default"));
    EXPECT_EQ(desktop.Desktop().LocationURL(), QUrl::fromLocalFile(path(QStringLiteral("Data/HTML/Desktop.html"))).toString());
}

TEST_F(DesktopViewTest, ClicksOnTheRenderedPageOpenWhatTheLinksName)
{
    modSettings::record().UserSettings.General.DesktopTemplate = QStringLiteral("Default");
    ASSERT_TRUE(refresh());
    // No link names this portfolio, so each portfolio click has to display one. The recorder never
    // changes the name itself, which is why the second click on My Shares gives the same two calls
    // again.
    actions->portfolioOnDisplay = QStringLiteral("Elsewhere");

    click(QStringLiteral("#VD_PORTFOLIO|||My Shares"));
    click(QStringLiteral("#VD_PORTFOLIO|||My Shares"));
    click(QStringLiteral("#VD_PORTFOLIO|||O'Brien <1>"));
    click(QStringLiteral("#VD_ALERT|||XYZ"));
    click(QStringLiteral("#VD_MODULE|||Backup Wizard"));
    click(QStringLiteral("#VD_MODULE|||Unknown Tool"));
    click(QStringLiteral("#VD_REPORT|||Portfolio Performance"));
    // "#top" has no argument and "#VD_MODULE" lacks the "|||" part, so neither is read as a
    // desktop link.
    click(QStringLiteral("#top"), false);
    click(QStringLiteral("#VD_MODULE"), false);

    EXPECT_EQ(actions->calls, (QStringList{"view 1", "portfolio My Shares", "view 1", "portfolio My Shares", "view 1",
                                           "portfolio O'Brien <1>", "wizard 4 XYZ", "backup", "module Unknown Tool",
                                           "report Portfolio Performance"}));
    EXPECT_EQ(desktop.Desktop().LocationName(), QStringLiteral("Desk")) << "the page stays";
}

// The notification list is empty whenever nothing needs the user: after a
// backup with every price file processed, say. The installed templates then
// say so in the notifications box rather than leaving a bare heading, and
// say nothing of it beside a notification.
TEST_F(DesktopViewTest, InstalledTemplatesSayWhenThereIsNoNotification)
{
    const QString nothing = QStringLiteral("Nothing needs your attention.");
    const QString note = QStringLiteral("There are <b>5</b> unprocessed price data file(s).");
    for (const QString& name : {QStringLiteral("Default"), QStringLiteral("Compact")}) {
        QFile installed(sourceTree() + QStringLiteral("/install/Data/HTML/TEMPLATE_Desktop/") + name
                        + QStringLiteral(".html"));
        // A template missing from the source tree stops the test here instead of producing an
        // empty page.
        ASSERT_TRUE(installed.open(QIODevice::ReadOnly)) << name.toStdString();
        writeFile(QStringLiteral("Data/HTML/TEMPLATE_Desktop/") + name + QStringLiteral(".html"), installed.readAll());
        modSettings::record().UserSettings.General.DesktopTemplate = name;

        // Empty first, then filled, on the same template: the sentence has to come and go with the
        // list.
        sources->notifications.clear();
        ASSERT_TRUE(refresh());
        EXPECT_TRUE(evaluate(desktop.Desktop(), QStringLiteral("document.body.innerText")).toString().contains(nothing))
            << name.toStdString();

        sources->notifications = QStringLiteral("<tr><td>") + note + QStringLiteral("</td></tr>");
        ASSERT_TRUE(refresh());
        const QString shown = evaluate(desktop.Desktop(), QStringLiteral("document.body.innerText")).toString();
        // innerText leaves out the tags, so "<b>5</b>" in the row reads as a plain 5.
        EXPECT_TRUE(shown.contains(QStringLiteral("There are 5 unprocessed"))) << name.toStdString();
        EXPECT_FALSE(shown.contains(nothing)) << name.toStdString();
    }
}

} // namespace
} // namespace desktop_view_test
