// The quick-reference pane on the real browser engine: its page for each
// view and chart mode, its close and elaborate links, and its placement.
#include "vd/html_views/HELP_frmQuickReference.h"
#include "platform/ui/clickable_label.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/interface_forms.h"
#include "vd/shell/modMain_interface.h"

#include "help_fixture.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/help_pages.h"
#include "vd/ui_common/main_view.h"
#include "vd/ui_common/modScreenRes.h"

#include <gtest/gtest.h>

namespace quick_reference_test {
using namespace vd;
using namespace testing_browser;

namespace {

// The pane's commands are links to fragments. The third repeats the close command in small
// letters, to show that the case of the letters matters.
const QByteArray kLinks = "<a id='more' href='#VD_QUICKREF_ELABORATE' style='font-size:40px'>more</a><br>"
                          "<a id='close' href='#VD_QUICKREF_CLOSE' style='font-size:40px'>close</a><br>"
                          "<a id='small' href='#vd_quickref_close' style='font-size:40px'>small</a>";

// Gives the desktop and help desk pages the command links, and brings the pane up in the way the
// program does, through a view's setting and a switch of view.
class QuickReferenceTest : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        // The chart mode is kept in the program's context and would otherwise carry over from test
        // to test. Here it starts in design mode, and TearDown() puts it back.
        charting().ChartDisplayMode = false;
        // Overwrites two of the plain pages from the base fixture. The market page stays without
        // links, which is why its elaborate command is later given to the handler directly.
        for (const char* page : {"Quick Reference/Desktop.html", "Quick Reference/HelpDesk.html"})
            writePage(QString::fromLatin1(page), kLinks);
    }
    void TearDown() override
    {
        charting().ChartDisplayMode = false;
        HelpTest::TearDown();
    }
    HELP_frmQuickReference& loadedPane()
    {
        HELP_frmQuickReference& pane = HELP_frmQuickReference::instance();
        pane.Load();
        return pane;
    }
    // The form of main view `view`, loaded (it fits itself).
    platform::ui::Form& loadedView(int view)
    {
        platform::ui::Form& form = shell::viewForm(view);
        form.Load();
        return form;
    }
    void showPaneFor(int view)
    {
        // The choice is stored per view and must be set before the switch, which decides by it
        // whether the pane shows.
        modSettings::record().General.QuickRefDisplayed.at(view) = true;
        modMain::Switch_View(view);
    }
};

TEST_F(QuickReferenceTest, EachViewHasItsPageAndOtherNumbersDoNothing)
{
    HELP_frmQuickReference& pane = loadedPane();
    for (int view : {Desktop, Market, HelpDesk}) {
        pane.HELP_AutoNavigate(view);
        EXPECT_TRUE(shows(pane.QuickRef(), help_pages::quickReferencePage(view, false))) << view;
    }
    // Neither number is a view with a page. The last page of the loop, that of the help desk, has
    // to stay.
    pane.HELP_AutoNavigate(6);
    pane.HELP_AutoNavigate(-1);
    // A hold: a navigation the numbers wrongly started would show by now.
    settle();
    // This page was already showing, so the check would pass at once even if a wrong navigation
    // were about to start; it means something only after the hold above.
    EXPECT_TRUE(shows(pane.QuickRef(), QStringLiteral("Quick Reference/HelpDesk.html")));
}

TEST_F(QuickReferenceTest, TheChartPageFollowsTheModeAtOnce)
{
    HELP_frmQuickReference& pane = loadedPane();
    showPaneFor(Charting);
    EXPECT_FALSE(pane.isHidden());
    EXPECT_TRUE(shows(pane.QuickRef(), QStringLiteral("Quick Reference/ChartingDesign.html")));
    // The mode is switched without another change of view, so the new page has to come from the
    // mode switch itself.
    VIEW_frmCharting::loaded().ModeSwitch(true);
    EXPECT_TRUE(shows(pane.QuickRef(), QStringLiteral("Quick Reference/ChartingDisplay.html")));
    VIEW_frmCharting::loaded().ModeSwitch(false);
    EXPECT_TRUE(shows(pane.QuickRef(), QStringLiteral("Quick Reference/ChartingDesign.html")));
}

TEST_F(QuickReferenceTest, TheCloseLinkTurnsTheViewsChoiceOffAndWidensTheView)
{
    HELP_frmQuickReference& pane = loadedPane();
    showPaneFor(Desktop);
    platform::ui::Form& view = loadedView(Desktop);
    const int screenWidth = modScreenRes::ScreenRes().Width;
    // The view gives up exactly the pane's width while the pane is shown. After the close link it
    // must have the full screen width again.
    EXPECT_EQ(view.Width(), screenWidth - pane.Width());
    ASSERT_TRUE(shows(pane.QuickRef(), QStringLiteral("Quick Reference/Desktop.html")));
    settle();

    ASSERT_TRUE(clickElement(pane.QuickRef(), QStringLiteral("#small")));
    // A hold: what the click would wrongly do shows by now.
    settle();
    EXPECT_TRUE(modSettings::record().General.QuickRefDisplayed.at(Desktop)) << "small letters do nothing";
    EXPECT_FALSE(pane.isHidden());

    ASSERT_TRUE(clickElement(pane.QuickRef(), QStringLiteral("#close")));
    // The click passes through the browser engine and takes effect later, so the test waits for
    // the pane to go before it reads the setting and the width.
    EXPECT_TRUE(waitUntil([&] { return pane.isHidden(); }));
    EXPECT_FALSE(modSettings::record().General.QuickRefDisplayed.at(Desktop));
    EXPECT_EQ(view.Width(), screenWidth);
}

TEST_F(QuickReferenceTest, TheElaborateLinkFromTheHelpDeskStaysThereAndThePaneFollowsItsChoice)
{
    VIEW_frmHelpDesk& desk = VIEW_frmHelpDesk::instance();
    desk.Load();
    HELP_frmQuickReference& pane = loadedPane();
    showPaneFor(HelpDesk);
    ASSERT_TRUE(shows(pane.QuickRef(), QStringLiteral("Quick Reference/HelpDesk.html")));
    ASSERT_TRUE(followLink(pane.QuickRef(), QStringLiteral("more")));
    EXPECT_TRUE(shows(desk.Manual(), QStringLiteral("Main/GettingStartedwithHelpDesk.html")));
    // The help desk was already the current view. The checks that follow show that an elaborate
    // link opens the page as ordinary help, with no dialog to return to.
    EXPECT_EQ(core().CurrentView, HelpDesk);
    EXPECT_EQ(desk.layoutStyle(), 0);
    EXPECT_FALSE(desk.HELP_Status());
    EXPECT_TRUE(TOOLBAR_frmTop::instance().picReturn().isHidden()) << "no return button";

    // From the market view with its pane on: the help desk's own choice (off) decides.
    showPaneFor(Market);
    EXPECT_FALSE(pane.isHidden());
    // The two views now disagree: market has its pane on, the help desk off. The link leads to the
    // help desk, so the pane must be hidden at the end.
    modSettings::record().General.QuickRefDisplayed.at(HelpDesk) = false;
    // Calls the handler with the address the browser would report for the link on the market page.
    // The page before the fragment decides the topic, here Main/Market/_main.html.
    pane.QuickRef_BeforeNavigate2(helpUrl(QStringLiteral("Quick Reference/Market.html")) +
                                  QStringLiteral("#VD_QUICKREF_ELABORATE"));
    EXPECT_TRUE(shows(desk.Manual(), QStringLiteral("Main/Market/_main.html")));
    EXPECT_EQ(core().CurrentView, HelpDesk);
    EXPECT_TRUE(pane.isHidden());
}

// Left plus width comes to the full screen width, so the pane touches the right edge. Top plus
// height comes to the screen height less one toolbar, which leaves a toolbar's height free at the
// bottom as well as at the top.
TEST_F(QuickReferenceTest, ThePaneStandsAtTheRightEdgeBetweenTheToolbars)
{
    HELP_frmQuickReference& pane = loadedPane();
    const ScreenSize screen = modScreenRes::ScreenRes();
    const int toolbar = TOOLBAR_frmTop::instance().Height();
    EXPECT_EQ(pane.Width(), 3015);
    EXPECT_EQ(pane.Top(), toolbar);
    EXPECT_EQ(pane.Left(), screen.Width - 3015);
    EXPECT_EQ(pane.Height(), screen.Height - 2 * toolbar);
}

} // namespace
} // namespace quick_reference_test
