// The help desk on the real browser engine: dialog help with a real dialog,
// the topic lists of the side pane, and the navigation pane's new windows.
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/modKeyboard.h"
#include "vd/shell/modMain_interface.h"

#include "help_fixture.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "tests/support/modal_script.h"
#include "vd/core/core_context.h"
#include "vd/html_views/help_pages.h"
#include "vd/html_views/modHelp.h"
#include "vd/security_info_forms/modListView_info.h"
#include "vd/ui_common/CD_frmInfo.h"
#include "vd/ui_common/main_view.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>

namespace help_desk_test {
using namespace vd;
using namespace testing_browser;

namespace {

// Adds to the help fixture a help desk that has finished its first navigation, and a way to read a
// topic list as plain text.
class HelpDeskTest : public HelpTest {
protected:
    // Waits for the welcome page, so that a later check does not meet the first navigation still
    // under way. The wait is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    VIEW_frmHelpDesk& loadedHelpDesk()
    {
        VIEW_frmHelpDesk& desk = VIEW_frmHelpDesk::instance();
        desk.Load();
        desk.show();
        EXPECT_TRUE(shows(desk.Manual(), help_pages::welcomePage()));
        return desk;
    }
    // Grid rows count from 1, and the titles stand in column 1. An empty grid gives an empty list.
    static QStringList titles(const platform::grid::Grid& grid)
    {
        QStringList list;
        for (int row = 1; row <= grid.Rows(); ++row)
            list << grid.CellText(row, 1);
        return list;
    }
};

// The part before the underscore names the folder and begins the file name, and "frm" drops out:
// PORTFOLIO_frmBuy gives PORTFOLIO/PORTFOLIO_Buy.html. The last two rows show that blanks are
// dropped around the anchor and inside the name, and that a third part such as _Extra is ignored.
TEST(DialogHelpPage, PathFromTheDialogsName)
{
    const struct {
        const char* form;
        const char* extra;
        const char* page;
    } cases[] = {
        {"PORTFOLIO_frmBuy", "", "Main/PORTFOLIO/PORTFOLIO_Buy.html"},
        {"CD_frmInfo", "", "Main/CD/CD_Info.html"},
        {"OPTIONS_frmOptions", "", "Main/OPTIONS/OPTIONS_Options.html"},
        {"CD_frmInfo", " #part ", "Main/CD/CD_Info.html#part"},
        {" CD _frmInfo _Extra", "", "Main/CD/CD_Info.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(help_pages::dialogPage(QString::fromLatin1(c.form), QString::fromLatin1(c.extra)),
                  QString::fromLatin1(c.page))
            << c.form;
}

TEST_F(HelpDeskTest, InvokeHelpOpensTheDialogsPageOrTheMissingPage)
{
    // CD_Info.html comes from the fixture. No page is written for PORTFOLIO_frmSell, so the last
    // case has to end at the missing page.
    writePage(QStringLiteral("Main/PORTFOLIO/PORTFOLIO_Buy.html"));
    writePage(QStringLiteral("Main/OPTIONS/OPTIONS_Options.html"));
    VIEW_frmHelpDesk& desk = loadedHelpDesk();
    const struct {
        const char* form;
        const char* page;
    } cases[] = {
        {"PORTFOLIO_frmBuy", "Main/PORTFOLIO/PORTFOLIO_Buy.html"},
        {"CD_frmInfo", "Main/CD/CD_Info.html"},
        {"OPTIONS_frmOptions", "Main/OPTIONS/OPTIONS_Options.html"},
        {"PORTFOLIO_frmSell", "Error/ERROR_NoFile.html"},
    };
    for (const auto& c : cases) {
        // A bare form is enough here, as the cases differ in nothing but the form's name.
        platform::ui::Form dialog(QString::fromLatin1(c.form), platform::ui::Form::Placement::Window);
        dialog.Load();
        modHelp::INVOKE_Help(dialog, QString());
        EXPECT_TRUE(shows(desk.Manual(), QString::fromLatin1(c.page))) << c.form;
        // Ends the dialog help while the dialog is still loaded, so the next case does not start
        // inside the help of this one.
        desk.HELP_Return();
        dialog.Unload();
    }
}

// Follows one dialog through the whole round: opened over the charting view, hidden while its help
// shows, then brought back with its symbol. Each state checked during help is checked again after
// the return.
TEST_F(HelpDeskTest, DialogHelpHidesTheDialogAndTheReturnBringsItBack)
{
    VIEW_frmHelpDesk& desk = loadedHelpDesk();
    EXPECT_EQ(desk.layoutStyle(), 1);
    core().CurrentView = Charting;
    // A QPointer turns null when its object is destroyed, so the later checks of info also prove
    // that the dialog was hidden and not deleted.
    QPointer<CD_frmInfo> info = CD_frmInfo::Invoke(QStringLiteral("BHP"), &modListView::LISTVIEW_PopulateWithInfo);
    ASSERT_TRUE(info);
    EXPECT_FALSE(desk.isEnabled()) << "the dialog disables the other forms";

    auto* help = info->findChild<platform::ui::ClickableLabel*>(QStringLiteral("lblHelp"));
    ASSERT_NE(help, nullptr);
    // Emits the label's signal directly, so the test depends neither on mouse events nor on where
    // the label stands.
    emit help->clicked();

    ASSERT_TRUE(info) << "the dialog stays loaded";
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(desk.isEnabled());
    EXPECT_TRUE(shows(desk.Manual(), QStringLiteral("Main/CD/CD_Info.html")));
    EXPECT_FALSE(desk.picBase().isVisible());
    EXPECT_EQ(desk.layoutStyle(), 0);
    EXPECT_EQ(core().ViewLayoutStyle[HelpDesk], 0);
    EXPECT_FALSE(modKeyboard::keyboardShortcutsOn());
    EXPECT_FALSE(TOOLBAR_frmTop::instance().picReturn().isHidden());
    EXPECT_EQ(core().CurrentView, HelpDesk);
    EXPECT_TRUE(desk.HELP_Status());
    {
        // The message box would wait for an answer, so the script must be ready before the call
        // that opens it.
        ModalScript script;
        script.answerMessageBox(1);
        EXPECT_TRUE(modHelp::refusedDuringDialogHelp());
        ASSERT_EQ(script.shown().size(), 1U);
        EXPECT_EQ(script.shown()[0].title, "Access Error");
        EXPECT_EQ(script.shown()[0].text,
                  "You cannot use this feature while using dialog specific help. Please click 'return to previous "
                  "dialog' to continue and regain access to this feature.");
    }

    // The view buttons still switch views meanwhile.
    modMain::Switch_View(Market);
    // Changing the view neither ends the dialog help nor brings the dialog back; that is left to
    // HELP_Return().
    EXPECT_TRUE(desk.HELP_Status());
    EXPECT_FALSE(info->isVisible());

    desk.HELP_Return();
    EXPECT_FALSE(desk.HELP_Status());
    // The market view was chosen in between, so this shows that the return goes to the view from
    // before help and not to the latest one.
    EXPECT_EQ(core().CurrentView, Charting) << "back to the view of before help";
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->symbol(), "BHP");
    EXPECT_TRUE(info->isEnabled());
    EXPECT_FALSE(desk.isEnabled()) << "the other forms are disabled again";
    EXPECT_TRUE(TOOLBAR_frmTop::instance().picReturn().isHidden());
    EXPECT_TRUE(modKeyboard::keyboardShortcutsOn());
    EXPECT_FALSE(modHelp::refusedDuringDialogHelp());
    EXPECT_FALSE(desk.picBase().isVisible()) << "no side pane until the side-pane button";
    // The check that follows asks isHidden(), which looks at the pane's own state; isVisible()
    // would also be false because the window around it is hidden.
    desk.Layout(1);
    // The help desk itself is hidden now that the charting view is back.
    EXPECT_FALSE(desk.picBase().isHidden());
}

TEST_F(HelpDeskTest, TopicListsTakeThePagesOfTheirFolderEachTimeAfresh)
{
    // The names cover the edges of the page filter and of the titles: a second dot, an extension
    // in capitals, two pages that share a title, and a file that is no page. Both folders get the
    // same set, so a difference between the lists comes from the lists themselves.
    for (const char* name : {"Zeta.html", "Guide.part.html", "Loud.HTML", "notes.htm", "notes.html", "alpha.htm",
                             "picture.gif"}) {
        writePage(QStringLiteral("Knowledge Base/") + QString::fromLatin1(name));
        writePage(QStringLiteral("Modules/") + QString::fromLatin1(name));
    }
    VIEW_frmHelpDesk& desk = loadedHelpDesk();

    desk.lblKnowledgeBase_Click();
    // The second click shows that the list is rebuilt: appending would give ten rows instead of
    // five.
    desk.lblKnowledgeBase_Click();
    EXPECT_EQ(desk.headerPicture(), "HELPDESK_KNOWLEDGEBASE");
    EXPECT_TRUE(desk.lstInfo().isVisible());
    EXPECT_FALSE(desk.NavBar().isVisible());
    // By character code the capital Z (90) comes before the small a (97), so Zeta stands ahead of
    // alpha. Loud.HTML and picture.gif are left out, and Guide.part.html is cut at its first dot.
    EXPECT_EQ(titles(desk.lstInfo()), QStringList({"Guide", "Zeta", "alpha", "notes", "notes"}))
        << "sorted by character codes, rebuilt on every click";
    EXPECT_FALSE(desk.lstInfo().ColumnVisible(2));
    EXPECT_EQ(desk.lstInfo().CellIcon(1, 1), 7);

    desk.lblModules_Click();
    QStringList listed;
    // The unsorted order depends on the file system, so the expected list is read from the folder
    // in the same way instead of being written down.
    for (const QString& name : QDir(path(QStringLiteral("Data/Help/Modules"))).entryList(QDir::Files, QDir::NoSort))
        if (help_pages::isPageName(name))
            listed << name.section(QLatin1Char('.'), 0, 0);
    EXPECT_EQ(titles(desk.lstInfo()), listed) << "modules stay in listing order";
    EXPECT_EQ(desk.headerPicture(), "HELPDESK_MODULEHELP");

    desk.lstInfo_DblClick(0, 1);
    EXPECT_TRUE(shows(desk.Manual(), help_pages::welcomePage())) << "row 0 does nothing";
    // indexOf() counts from 0 and the grid from 1, row 0 being the one that does nothing.
    const int zeta = static_cast<int>(listed.indexOf(QStringLiteral("Zeta"))) + 1;
    desk.lstInfo_DblClick(zeta, 1);
    EXPECT_TRUE(shows(desk.Manual(), QStringLiteral("Modules/Zeta.html")));

    desk.lblMain_Click();
    EXPECT_TRUE(desk.NavBar().isVisible());
    EXPECT_FALSE(desk.lstInfo().isVisible());
    EXPECT_EQ(desk.headerPicture(), "HELPDESK_HELPDESK");
}

TEST_F(HelpDeskTest, ANavigationLinkForANewWindowOpensInTheHelpBrowser)
{
    // Replaces the fixture's navigation page, and must do so before the help desk loads it. The
    // link is relative, so it leads to a page in the same Main folder.
    writePage(QStringLiteral("Main/navpane2.htm"),
              "<a id='open' href='GettingStartedwithHelpDesk.html' target='_blank' style='font-size:40px'>go</a>");
    VIEW_frmHelpDesk& desk = loadedHelpDesk();
    desk.resize(1000, 700);
    ASSERT_TRUE(shows(desk.NavBar(), help_pages::navigationPage()));
    ASSERT_TRUE(followLink(desk.NavBar(), QStringLiteral("open")));
    EXPECT_TRUE(shows(desk.Manual(), QStringLiteral("Main/GettingStartedwithHelpDesk.html")));
    // The navigation pane must still show its own page: the link opened beside it and not in its
    // place.
    EXPECT_EQ(desk.NavBar().LocationURL(), helpUrl(help_pages::navigationPage()));
}

} // namespace
} // namespace help_desk_test
