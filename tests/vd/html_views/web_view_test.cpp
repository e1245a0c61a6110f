// The web view on the real browser engine and a local web server: the
// address box and its history, the status line, the connection checks, the
// favourites pane and its state across a restart.
#include "vd/html_views/VIEW_frmWeb.h"

#include "platform/browser/web_browser.h"
#include "platform/grid/grid.h"
#include "tests/platform/browser/browser_driver.h"
#include "tests/support/local_http_server.h"
#include "tests/support/modal_script.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/modAPI.h"
#include "vd/core/modSettings.h"
#include "vd/core/record_codec.h"
#include "vd/core/window_hooks.h"
#include "platform/ui/form_instances.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modBrowser.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>

namespace web_view_test {
using namespace vd;
using namespace testing_browser;

namespace {

// Tests drive a VIEW_frmWeb through its own handlers, as keys and clicks would, and wait for the
// engine before they look at it. The fixture supplies one favourites file, one page to serve, a
// connection state that does not depend on the machine, and a view switch that only records its
// number.
class WebViewTest : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        core().UrlPath = path(QStringLiteral("Data/URL/"));
        QDir().mkpath(core().UrlPath);
        // The favourites pane shows this as two rows: a heading in row 1 and its link in row 2.
        // The tests address them by these numbers.
        writeFile(QStringLiteral("Data/URL/News.vdu"),
                  html_views::encodeFavourite({QStringLiteral("Example"), QStringLiteral("https://www.example.com/")}));
        writeFile(QStringLiteral("pages/one.html"), "<title>One</title>one");
        modAPI::pinInternetConnection(true);
        // The shell's view switch, as far as these tests see it.
        windowHooks().switchView = [](int view) { core().CurrentView = view; };
    }
    // The hooks, the pinned connection and the grid pointer are shared state. The pointer leads
    // into a view that the test body has already destroyed by now, so it must not stay set.
    void TearDown() override
    {
        windowHooks() = {};
        modAPI::pinInternetConnection(std::nullopt);
        vd::htmlViews().FavouritesGrid = nullptr;
        TempInstallation::TearDown();
    }
    // A web view of its own, loaded, its grid the favourites grid.
    std::unique_ptr<VIEW_frmWeb> loadView()
    {
        auto view = std::make_unique<VIEW_frmWeb>();
        // Set before Load, so that the shared pointer already names this view's grid while the
        // view loads. The pointer does not own the grid and is valid only as long as the returned
        // view lives.
        vd::htmlViews().FavouritesGrid = &view->lstURLs();
        view->Load();
        // The view's first page is waited for here, so that a later wait belongs to the navigation
        // the test starts.
        platform::browser::waitForLoad(view->Browser());
        return view;
    }
};

TEST_F(WebViewTest, EnterNavigatesAndEveryEnterJoinsTheHistory)
{
    LocalHttpServer server(path(QStringLiteral("pages")));
    ASSERT_TRUE(server.isRunning());
    auto view = loadView();
    const QString address = server.url(QStringLiteral("one.html"));
    // Blanks on both sides, as a pasted address may have them; the history below holds the address
    // without them.
    view->cmbURL().setEditText(QStringLiteral("  ") + address + QStringLiteral(" "));
    // 13 is the Enter key.
    view->cmbURL_KeyUp(13);
    ASSERT_TRUE(platform::browser::waitForLoad(view->Browser()));
    // The same address again: the history does not drop repeats, so this gives a second equal
    // entry.
    view->cmbURL().setEditText(address);
    view->cmbURL_KeyUp(13);
    ASSERT_TRUE(platform::browser::waitForLoad(view->Browser()));
    // 65 is the letter A. It must neither navigate nor add to the history, so the count below
    // stays at 2.
    view->cmbURL_KeyUp(65);

    ASSERT_EQ(view->cmbURL().count(), 2);
    EXPECT_EQ(view->cmbURL().itemText(0), address);
    EXPECT_EQ(view->cmbURL().itemText(1), address);
    EXPECT_EQ(view->Browser().LocationURL(), address);
    EXPECT_EQ(view->cmbURL().currentText(), address) << "the address box follows the browser";
    // The status line is the page's title, a separator and then the browser's own status text.
    // That last part varies, so only the start is compared.
    EXPECT_TRUE(view->lblStatus().text().startsWith(QStringLiteral("One - ")));
}

// A quote page opens in the program's web view without joining its history.
TEST_F(WebViewTest, QuotePageLookupOpensTheWebView)
{
    writeFile(QStringLiteral("pages/BHP.html"), "<title>BHP</title>quote");
    LocalHttpServer server(path(QStringLiteral("pages")));
    ASSERT_TRUE(server.isRunning());
    core().WebContentPath = path(QStringLiteral("Data/Web Content/ASX/"));
    // 350 is the provider record's length: 50 for the name and 300 for the address.
    RecordWriter provider(350);
    provider.putText(0, 50, QStringLiteral("Quote"));
    // The placeholder stands for the file's name, so the symbol BHP leads to the page written
    // above.
    provider.putText(50, 300, server.url(QStringLiteral("__SYMBOL__.html")));
    writeFile(QStringLiteral("Data/Web Content/ASX/Local.vdn"), provider.bytes());
    RecordWriter choice(100);
    choice.putText(0, 50, QStringLiteral("Local"));
    choice.putText(50, 50, QStringLiteral("Quote"));
    writeFile(QStringLiteral("Data/Web Content/ASX/Settings.vdn"), choice.bytes());
    // The lookup works on the table and not on the files, so it has to be read after both are
    // written and before the access.
    modBrowser::ReadWebContent();
    // A value other than 4, so that the check below can pass only through the view switch.
    core().CurrentView = 0;

    // The lookup opens the program's one shared view, not a view of the test's own, so the test
    // has to watch that instance.
    VIEW_frmWeb& web = VIEW_frmWeb::instance();
    modBrowser::AccessWebContent(QStringLiteral("Quote"), QStringLiteral("BHP"));
    ASSERT_TRUE(platform::browser::waitForLoad(web.Browser()));
    EXPECT_EQ(core().CurrentView, 4);
    EXPECT_EQ(web.Browser().LocationURL(), server.url(QStringLiteral("BHP.html")));
    // The address box's list stays empty, since only an address entered there joins the history.
    EXPECT_EQ(web.cmbURL().count(), 0);
    // The shared view would otherwise outlive the test and carry its page into the next one that
    // asks for the instance.
    platform::ui::resetFormInstances();
}

TEST_F(WebViewTest, StatusLineBeforeAnyTitle)
{
    VIEW_frmWeb view;
    // The signal is sent directly, with nothing loaded. The title is still empty and the separator
    // is written all the same.
    emit view.Browser().StatusTextChange(QStringLiteral("Opening page..."));
    EXPECT_EQ(view.lblStatus().text(), QStringLiteral(" - Opening page..."));
}

TEST_F(WebViewTest, OffLineNothingIsOpened)
{
    auto view = loadView();
    // The connection goes down only after the view has loaded, so the refusals below come from the
    // two navigation attempts.
    modAPI::pinInternetConnection(false);
    ModalScript script;
    script.answerMessageBox(1).answerMessageBox(1);
    view->cmbURL().setEditText(QStringLiteral("https://www.example.com/"));
    view->cmbURL_KeyUp(13);
    // The connection is checked before the history is written: a refused address does not join it.
    EXPECT_EQ(view->cmbURL().count(), 0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("Aborting Connection"));
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("Unable to detect an Internet connection."));

    // A heading row opens and closes its links, on line or off, and never navigates.
    platform::grid::Grid& grid = view->lstURLs();
    // Row 1 is the heading. Its icon changes to 2 and its link in row 2 becomes visible, and no
    // further box appears.
    view->lstUrls_DblClick(1, 1);
    EXPECT_EQ(grid.CellIcon(1, 1), 2);
    EXPECT_TRUE(grid.RowVisible(2));
    EXPECT_EQ(script.shown().size(), 1u);
    // Row 2 is the link, so this one does try to connect and is refused. Its wording differs from
    // that of the address box.
    view->lstUrls_DblClick(2, 1);
    EXPECT_EQ(script.shown().back().text, QStringLiteral("Unable to detect Internet Connection"));
    EXPECT_EQ(script.shown().back().title, QStringLiteral("Abort Connection"));
    // Neither attempt reached the browser, which is still on its starting page.
    EXPECT_EQ(view->Browser().LocationURL(), QStringLiteral("about:blank"));
}

TEST_F(WebViewTest, EditAndRemoveNeedASelectedRow)
{
    auto view = loadView();
    ModalScript script;
    script.answerMessageBox(1).answerMessageBox(1);
    // Nothing has been selected since the view was loaded. Each command then tells the user so and
    // stops.
    view->lblEdit_Click();
    view->lblRemove_Click();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown().at(0).title + QStringLiteral(": ") + script.shown().at(0).text,
              QStringLiteral("Edit Error: Please select an entry to edit"));
    EXPECT_EQ(script.shown().at(1).title + QStringLiteral(": ") + script.shown().at(1).text,
              QStringLiteral("Remove Error: Please select an entry to remove"));
}

// Geometry in twips (15 to the pixel): the pane, when shown, sits left of
// the browser; the browser takes the rest of the width.
TEST_F(WebViewTest, LayoutPlacesThePaneAndTheBrowser)
{
    VIEW_frmWeb view;
    // 15000 by 9000 twips are 1000 by 600 pixels. The expected rectangles are in pixels.
    view.Move(0, 0, 15000, 9000);
    view.Layout_Static();
    view.Layout(1);
    const QRect pane = view.picBase().geometry();
    const QRect browser = view.Browser().geometry();
    // The pane ends at 16 + 153 = 169, and 16 pixels further the browser begins at 185. The
    // browser ends at 185 + 799 = 984, 16 short of the window's edge, and both end at 85 + 499 =
    // 584, 16 above the bottom.
    EXPECT_EQ(pane, QRect(16, 85, 153, 499));
    EXPECT_EQ(browser, QRect(185, 85, 799, 499));
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("picStatus"))->width(), 968);
    // Without the pane the browser starts at the pane's left edge and gains its width and the gap:
    // 153 + 16 + 799 = 968.
    view.Layout(2);
    EXPECT_TRUE(view.picBase().isHidden());
    EXPECT_EQ(view.Browser().geometry(), QRect(16, 85, 968, 499));
    EXPECT_EQ(view.layoutStyle(), 2);
}

TEST_F(WebViewTest, FavouritesPaneStateSurvivesARestart)
{
    // Settings as the program has them after its start, so that every value
    // saved is one the next start accepts.
    modSettings::Setup_Settings();
    modSettings::record().Browser.BrowserURLsOut = 1; // the setting's default
    {
        auto view = loadView();
        EXPECT_TRUE(!view->picBase().isHidden());
        // Hiding the pane is also what changes the setting; the test does not write the 0 itself
        // before saving.
        view->Layout(0);
        EXPECT_FALSE(!view->picBase().isHidden());
        modSettings::Save_Settings();
    }
    // The opposite of the saved value is put in memory, so that the 0 found below can only have
    // been read back from the saved settings.
    modSettings::record().Browser.BrowserURLsOut = 1;
    modSettings::Setup_Settings();
    EXPECT_EQ(modSettings::record().Browser.BrowserURLsOut, 0);
    // A new view takes its pane's state from the setting while it loads, with no Layout call from
    // the test.
    auto view = loadView();
    EXPECT_FALSE(!view->picBase().isHidden());
    view->Layout(1);
    EXPECT_TRUE(!view->picBase().isHidden());
}

} // namespace
} // namespace web_view_test
