// The commands of the running program: keys, menus and their dispatcher,
// the toolbars' refusals and timers, the tray and the options dialog.
#include "tests/vd/shell/shell_program.h"

#include "tests/support/printers.h"
#include "vd/core_modules/modules_context.h"
#include "vd/html_views/modBrowser.h"

#include "platform/grid/grid.h"
#include "platform/shell/instance_marker.h"
#include "platform/shell/tray_icon.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/loaded_forms.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/core_context.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modSettings.h"
#include "vd/core/record_codec.h"
#include "vd/shell/startup.h"
#include "vd/core/window_hooks.h"
#include "vd/html_views/HELP_frmQuickReference.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/market_data_upkeep/CD_frmInformationManager.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/shell/CD_frmMenu.h"
#include "vd/shell/CD_frmSystray.h"
#include "vd/shell/CSystrayIcon.h"
#include "vd/shell/OPTIONS_frmOptions.h"
#include "vd/shell/TOOLBAR_frmBottom.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/interface_forms.h"
#include "vd/shell/modKeyboard.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/modMenu.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vd;
using platform::ui::ModalBox;

namespace {

// Key code of F1. Adding a view number gives the key that shows that view, as in kF1 + Charting.
constexpr int kF1 = 112;
// Alt as the second argument of KEYBOARD_Accel_KeyUp, where 0 stands for the key alone.
constexpr int kAlt = 4;

// Runs each test inside a started program. The installation is copied before the start, so that
// the start-up finds its files, and the plug-in modules of a test are added to the program
// afterwards.
class ShellCommands : public ShellProgram {
protected:
    void SetUp() override
    {
        ShellProgram::SetUp();
        copyStagedInstallation();
        startQuietly();
    }
    TOOLBAR_frmTop& top() { return TOOLBAR_frmTop::instance(); }
    // Returns a reference, so a test can preset the style as well as read it. Styles count from
    // zero: "Single Chart" is 0 and "Oscillator Chart" is 4.
    std::int16_t& layoutStyle(int view) { return core().ViewLayoutStyle[view]; }

    // Adds a plug-in module answering `answers`; its calls go to `calls`.
    void addModule(const QString& name, std::map<QString, QString> answers)
    {
        // emplace leaves an answer that the test gave itself untouched and only fills the gaps
        // with an empty one, so a test names just the members it cares about.
        for (const char* member : {"mShow", "mHide", "mNotifications"})
            answers.emplace(QString::fromLatin1(member), QString());
        auto& table = modModules::ModuleTable();
        table.push_back({name, QStringLiteral("Test.") + name,
                         platform::com::ComPtr<platform::com::IDispatch>::adopt(makeFakeModule(answers, &calls))});
    }
    void TearDown() override
    {
        // The fake modules record into calls through a pointer, so they are dropped here, while
        // the fixture and its list still exist.
        vd::modules().reset();
        ShellProgram::TearDown();
    }

    // Shared by the fake modules of a test, in the order of their calls. A name in it does not
    // tell which module was called.
    std::vector<QString> calls;
};

// Joins caption and icon number, as in "Zoom: None/37", so that one comparison covers both and a
// failure prints them together.
QStringList captions(const std::vector<modMenu::MenuItem>& rows)
{
    QStringList list;
    for (const auto& row : rows)
        list << row.Caption + QLatin1Char('/') + QString::number(row.Icon);
    return list;
}

} // namespace

TEST_F(ShellCommands, keys_switch_views_change_layouts_and_toggle_the_pane_but_not_behind_dialogs)
{
    const std::int16_t portfolioLayout = layoutStyle(Portfolio);
    modKeyboard::KEYBOARD_Accel_KeyUp('1', kAlt); // desktop: no layouts
    EXPECT_EQ(layoutStyle(Portfolio), portfolioLayout);
    // The layout keys act on the view in front, so charting is opened first. Alt+5 then stores 4,
    // because styles count from zero.
    modKeyboard::KEYBOARD_Accel_KeyUp(kF1 + Charting, 0);
    modKeyboard::KEYBOARD_Accel_KeyUp('5', kAlt);
    EXPECT_EQ(layoutStyle(Charting), 4);
    modKeyboard::KEYBOARD_Accel_KeyUp('9', kAlt); // only five chart layouts
    EXPECT_EQ(layoutStyle(Charting), 4);

    // 123 is kF1 + 11, the F12 key. It flips the stored flag of the current view, and the pane has
    // to follow. Pressing it twice and comparing with the first value keeps the test independent
    // of how the settings start out.
    const bool before = modSettings::record().General.QuickRefDisplayed[Charting];
    modKeyboard::KEYBOARD_Accel_KeyUp(123, 0);
    EXPECT_NE(modSettings::record().General.QuickRefDisplayed[Charting], before);
    EXPECT_EQ(HELP_frmQuickReference::instance().isVisible(), !before);
    modKeyboard::KEYBOARD_Accel_KeyUp(123, 0);
    EXPECT_EQ(modSettings::record().General.QuickRefDisplayed[Charting], before);
    EXPECT_EQ(HELP_frmQuickReference::instance().isVisible(), before);

    // A dialog disables every other form: no shortcut acts.
    UTIL_modForm::FORMS_Disable(TOOLBAR_frmBottom::instance(), QString());
    modKeyboard::KEYBOARD_Accel_KeyUp(kF1 + Market, 0);
    // Charting was in front before the dialog, so an unchanged view means that the key was
    // dropped.
    EXPECT_EQ(core().CurrentView, Charting);
    UTIL_modForm::FORMS_Enable();

    // The keys arrive through the hook, which dialog help switches off.
    QTest::keyRelease(m_window->windowHandle(), Qt::Key_F4);
    // These events go to the window itself instead of to KEYBOARD_Accel_KeyUp, so they also show
    // that the hook is installed. F4 leads to Market and F5 to Web.
    EXPECT_EQ(core().CurrentView, Market);
    modKeyboard::KEYBOARD_Status(false);
    QTest::keyRelease(m_window->windowHandle(), Qt::Key_F5);
    EXPECT_EQ(core().CurrentView, Market);
    modKeyboard::KEYBOARD_Status(true);
    // The same key that was ignored a moment ago works again, which rules out that F5 simply had
    // no effect.
    QTest::keyRelease(m_window->windowHandle(), Qt::Key_F5);
    EXPECT_EQ(core().CurrentView, Web);
}

TEST_F(ShellCommands, every_builder_lists_its_rows_with_their_icons)
{
    // The names are picked for the filter and the decoding: A%EB must be listed as "A?B",
    // Upper.VDC must be missing because of its upper-case extension, and notes.txt must not appear
    // among the watch lists.
    writeFile("Data/Chart Sets/ASX/Trend.vdc", "x");
    writeFile("Data/Chart Sets/ASX/Upper.VDC", "x");
    writeFile("Data/Chart Sets/ASX/A%EB.vdc", "x");
    writeFile("Data/Watch Lists/ASX/Banks.vdl", "x");
    writeFile("Data/Watch Lists/ASX/notes.txt", "x");
    // Leaves Plug as the one plug-in, so the modules menu ends with a known row after its four
    // built-in tools.
    vd::modules().reset();
    addModule("Plug", {{"mLoad", ""}});
    // The lookup menu lists the chosen web-content entries.
    {
        // Two texts of 50 at offsets 0 and 50 fill the record of 100. The second one, "Chart", is
        // the caption expected from the lookup menu. The file has to be written before
        // ReadWebContent loads the choice from it.
        RecordWriter choice(100);
        choice.putText(0, 50, QStringLiteral("Example Finance"));
        choice.putText(50, 50, QStringLiteral("Chart"));
        writeFile("Data/Web Content/ASX/Settings.vdn", choice.bytes());
        modBrowser::ReadWebContent();
    }
    auto& list = portfolios().PortfolioList;
    // Entry 0 stays unnamed and gives no row. Entry 1 is listed with its leading blanks removed,
    // as "Growth".
    list.resize(2);
    list[1].Name.assign(u"  Growth");
    // The builders run while this table is being initialised, so the files, modules and portfolios
    // above must already be in place. chartLabelsRows takes the layout style: with 4, the
    // oscillator layout, it leaves out the single and the clear-persistent rows that it gives for
    // 3.
    const struct {
        const char* name;
        std::vector<modMenu::MenuItem> rows;
        QStringList expected;
    } cases[] = {
        {"modules", modMenu::modulesRows(),
         {"Intelligent Manual Data Entry/56", "Information Manager/56", "Data Processor/56", "Backup Wizard/56",
          "Plug/6"}},
        {"reports", modMenu::reportsRows(),
         {"Trans History - Sorted by Symbol/55", "Trans History - Sorted by Type/55",
          "Trans History - Sorted by Date/55", "Portfolio Performance/55"}},
        {"portfolios", modMenu::portfoliosRows(), {"Manage Portfolios/1", "Growth/34"}},
        {"portfolio layout", modMenu::portfolioLayoutRows(),
         {"Holdings List/54", "Performance Chart/54", "Transaction History/54", "Composition Chart/54",
          "Holdings / Performance/54", "Holdings / Transactions/54", "Holdings / Transactions / Performance/54",
          "Holdings / Composition / Performance/54", "Overview/54"}},
        {"transactions", modMenu::transactionsRows(),
         {"Buy/10", "Add/47", "Cash - Add/8", "Cash - Transfer/22", "Cash - Remove/9"}},
        {"chart layout", modMenu::chartLayoutRows(),
         {"Single Chart/29", "Double Chart/30", "Triple Chart/31", "Quad Chart/32", "Oscillator Chart/28"}},
        {"chart sets", modMenu::chartSetsRows(), {"Manage Chart Sets/1", "Save Current Setup/16", "A?B/52", "Trend/52"}},
        {"chart clear", modMenu::chartClearRows(),
         {"Clear: All/27", "Clear: Chart 1/26", "Clear: Chart 2/26", "Clear: Chart 3/26", "Clear: Chart 4/26",
          "Clear: Oscillator Chart (Top)/26", "Clear: Oscillator Charts (Bottom)/26"}},
        {"zoom", modMenu::chartZoomRows(), {"Zoom: None/37", "Zoom: Normal/38", "Zoom: Reverse/39", "Zoom: Clear/40"}},
        {"labels", modMenu::chartLabelsRows(3),
         {"Labels: None/37", "Labels: Single/41", "Labels: Multiple/42", "Labels: Clear Persistent/43"}},
        {"labels, oscillator layout", modMenu::chartLabelsRows(4), {"Labels: None/37", "Labels: Multiple/42"}},
        {"watch lists", modMenu::watchListsRows(),
         {"Manage Watch Lists/1", "Save Displayed Equities/16", "View All/36", "View Active Alerts/36",
          "View Alerts/36", "View Notes/36", "Banks/35"}},
        {"quick access", modMenu::quickAccessRows(),
         {"View Price Chart/28", "Buy Equity/10", "Add to Watch List/47", "View/Edit Alerts/20",
          "View/Edit Information/33", "View Quick Information/51"}},
        {"markets", modMenu::marketsRows(),
         {"ASX: Australian Securities Exchange/62", "NZX: New Zealand Exchange/63"}},
        {"dividend", modMenu::dividendRows(), {"Dividend: Cash/14", "Dividend: Reinvest/15"}},
        {"instalment", modMenu::instalmentRows(), {"Instalment: Interim/45", "Instalment: Final/45"}},
        {"contribution", modMenu::contributionRows(), {"Contribution: Interim/6", "Contribution: Final/6"}},
    };
    for (const auto& c : cases) {
        QStringList got = captions(c.rows);
        // The first two rows are fixed and stay out of the sort, so their order is still checked.
        if (QString::fromLatin1(c.name) == QLatin1String("chart sets"))
            std::sort(got.begin() + 2, got.end()); // the folder's listing order
        EXPECT_EQ(got, c.expected) << c.name;
    }
    EXPECT_EQ(captions(modMenu::webLookupRows()), QStringList{"Chart/7"});
}

TEST_F(ShellCommands, a_menu_opens_under_its_button_and_closes_on_a_choice_on_esc_or_on_losing_activation)
{
    // The layout button lists the layouts of the view in front, so charting must be shown before
    // the button is clicked.
    modMain::Switch_View(Charting);
    top().lblLayout_Click();
    CD_frmMenu& menu = CD_frmMenu::instance();
    ASSERT_TRUE(menu.isVisible());
    // The tag is the button's name and an index. MENU_Dispatch receives it together with the
    // caption and picks the command from the two.
    EXPECT_EQ(menu.ownerTag(), "lblLayout 0");
    EXPECT_EQ(menu.lstMenu().Rows(), 5);
    // Five rows of 20 pixels and 8 more around the list make 108.
    EXPECT_EQ(menu.height(), 5 * 20 + 8);
    // Under its button: the menu's top-left corner at the button's bottom-left.
    EXPECT_EQ(menu.geometry().topLeft(), top().lblLayout().mapToGlobal(QPoint(0, top().lblLayout().height())));
    menu.lstMenu().setSelectedRow(3);
    // Selecting a row from code counts as a choice and closes the menu. Grid rows count from 1 and
    // styles from 0, so row 3 gives style 2.
    EXPECT_FALSE(menu.isLoaded());
    EXPECT_EQ(layoutStyle(Charting), 2);

    top().lblLayout_Click();
    // Esc must close the menu without running a command, so the style stays at the 2 chosen
    // before.
    QTest::keyRelease(CD_frmMenu::existing(), Qt::Key_Escape);
    EXPECT_FALSE(CD_frmMenu::existing()->isLoaded());
    EXPECT_EQ(layoutStyle(Charting), 2);

    // The focus watch: the menu asks for the activation on show and stays
    // until it has it, however late it comes; then it stays while it has it.
    top().lblLayout_Click();
    EXPECT_TRUE(menu.tmrMenuKiller().isActive());
    // The handler is called directly, so the test decides when a tick happens. At this point the
    // window system has not yet made the menu active, and a tick that closed every inactive menu
    // would close this one before it could be used.
    menu.tmrMenuKiller_Timer();
    EXPECT_TRUE(menu.isVisible()) << "the activation asked for on show is still on its way";
    // Activation is granted by the window system at its own pace, hence the wait of up to five
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &menu; }, 5000));
    menu.tmrMenuKiller_Timer();
    EXPECT_TRUE(menu.isVisible()) << "the menu stays while it is the active window";
    // No window of its own to the window manager, no title, and no grab.
    EXPECT_TRUE(menu.windowFlags().testFlag(Qt::BypassWindowManagerHint));
    // A Qt popup would grab the mouse, and a click outside would then be spent on closing it.
    // Having none lets the click further down reach the button under it.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(menu.windowTitle().isEmpty());
    // The list has the focus, so the frame is drawn around it.
    EXPECT_EQ(QApplication::focusWidget(), menu.lstMenu().view());
    EXPECT_GT(menu.drawingSurface().pixelColor(menu.width() / 2, 1).alpha(), 0) << "the menu's frame";
    // Another window becomes active (asked again until the desktop has done it).
    QWidget other;
    other.setGeometry(600, 300, 100, 100);
    other.show();
    // The comma expression asks for the activation at each poll and then yields whether the menu
    // is gone. One request might come too early to be granted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (other.activateWindow(), !CD_frmMenu::existing()->isLoaded()); }, 5000));
    EXPECT_EQ(layoutStyle(Charting), 2);

    // A click outside closes the menu and goes on to what lies under it,
    // once: a click on another menu button ends with that button's menu open.
    m_window->activateWindow();
    top().lblLayout_Click();
    ASSERT_TRUE(CD_frmMenu::existing()->isVisible());
    // One click has to do two things here: close the layout menu and open that of the view
    // manager. The owner tag and the first row tell the new menu from the old one.
    QTest::mouseClick(&top().lblViewManager(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(CD_frmMenu::existing()->isVisible());
    EXPECT_EQ(CD_frmMenu::existing()->ownerTag(), "lblViewManager 0");
    EXPECT_EQ(CD_frmMenu::existing()->lstMenu().CellText(1, 1), "Manage Chart Sets");
    // The middle of the main window holds no menu button, so this click closes the menu and opens
    // no other.
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(m_window->width() / 2, m_window->height() / 2));
    EXPECT_FALSE(CD_frmMenu::existing()->isLoaded());

    // Quick access refuses an empty symbol with a message box, so the field needs a text before
    // the click.
    top().txtWebLookup().setText(QStringLiteral("abc"));
    top().lblQuickAccess_Click();
    EXPECT_EQ(CD_frmMenu::instance().ownerTag(), "lblQuickAccess 0");
    // Opening the menu also stores quick access as the default, which decides what Return does in
    // the lookup field.
    EXPECT_TRUE(modSettings::record().General.KEYBOARD_QuickAccessDefault);
    CD_frmMenu::instance().Unload();
}

TEST_F(ShellCommands, the_keyboard_moves_the_highlight_of_a_menu_and_return_chooses_it)
{
    modMain::Switch_View(Charting);
    // Nothing is highlighted when the menu opens: Down then starts at row 1 and Up at row 5. The
    // highlight does not wrap, so Up stays on 1 and Down on 5. In the fourth case End gives 5, Up
    // gives 4 and PageDown leaves it there; in the last one Tab moves nothing. The style is the
    // row less one.
    const struct {
        std::vector<Qt::Key> keys;
        int highlighted;
        int style; // the chart layout chosen by Return
    } cases[] = {
        {{Qt::Key_Down}, 1, 0},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 3, 2},
        {{Qt::Key_Up}, 5, 4},
        {{Qt::Key_End, Qt::Key_Up, Qt::Key_PageDown}, 4, 3},
        {{Qt::Key_Down, Qt::Key_Home, Qt::Key_Up}, 1, 0},
        {{Qt::Key_End, Qt::Key_Down, Qt::Key_Tab}, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highlighted);
        // No case ends with style 1, so a 1 before Return shows that nothing was chosen too early,
        // and a 1 after it would show that Return did nothing.
        layoutStyle(Charting) = 1;
        top().lblLayout_Click();
        CD_frmMenu* menu = CD_frmMenu::existing();
        // The keys go to whichever widget has the focus, so sending them before the list has it
        // would miss the menu.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == menu->lstMenu().view(); }, 5000));
        for (const Qt::Key key : c.keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_TRUE(menu->isLoaded()) << "a moved highlight is no choice";
        EXPECT_EQ(menu->lstMenu().SelectedRow(), c.highlighted);
        EXPECT_EQ(layoutStyle(Charting), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The pointer is still read after the menu has closed. This relies on unloading to leave
        // the form object in existence.
        EXPECT_FALSE(menu->isLoaded());
        EXPECT_EQ(layoutStyle(Charting), c.style);
        // The window the menu came from has the keyboard again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_window.get(); }, 5000));
    }

    // Return with nothing highlighted chooses nothing; Esc then closes.
    layoutStyle(Charting) = 1;
    top().lblLayout_Click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::focusWidget() == CD_frmMenu::existing()->lstMenu().view(); }, 5000));
    // With no highlighted row there is no caption to dispatch, so Return must leave the menu open
    // and the style at 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(CD_frmMenu::existing()->isLoaded());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(CD_frmMenu::existing()->isLoaded());
    EXPECT_EQ(layoutStyle(Charting), 1);
}

TEST_F(ShellCommands, the_dispatcher_acts_on_owner_and_exact_caption_only)
{
    // Answers message boxes in place of a user. An answer must be queued before the call that
    // opens its box, and shown() keeps the boxes for the checks.
    ModalScript script;
    modMenu::MENU_Dispatch(QStringLiteral("lblNothing 0"), QStringLiteral("Single Chart"));
    // The command would store 0, so a 3 that survives shows that the lower-case caption did not
    // match.
    layoutStyle(Charting) = 3;
    modMenu::MENU_Dispatch(QStringLiteral("lblLayout 0"), QStringLiteral("single chart"));
    EXPECT_EQ(layoutStyle(Charting), 3);
    // An owner without its index is accepted too: "lblLayout" acts like "lblLayout 0".
    modMenu::MENU_Dispatch(QStringLiteral("lblLayout"), QStringLiteral("Single Chart"));
    EXPECT_EQ(layoutStyle(Charting), 0);

    // A module named like a tool cannot be reached: the tool opens.
    vd::modules().reset();
    addModule("Information Manager", {{"mLoad", ""}});
    addModule("Plug", {{"mLoad", ""}});
    modMenu::MENU_Dispatch(QStringLiteral("lblModules 0"), QStringLiteral("Information Manager"));
    EXPECT_TRUE(CD_frmInformationManager::instance().isVisible());
    CD_frmInformationManager::instance().Unload();
    // Both fake modules record into the same list, so 0 means that neither was loaded, and the 1
    // below comes from Plug alone.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), QStringLiteral("mLoad")), 0);
    modMenu::MENU_Dispatch(QStringLiteral("lblModules 0"), QStringLiteral("Plug"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), QStringLiteral("mLoad")), 1);

    // A symbol without a price file: the question, and No does nothing more;
    // alerts without an information file ask nothing.
    top().txtWebLookup().setText(QStringLiteral("ZZZ"));
    // One answer for two commands: the chart command uses it, and the count of 1 below shows that
    // the alerts command opened no box.
    script.answerMessageBox(CD_frmMsgbox::No);
    modMenu::MENU_Dispatch(QStringLiteral("lblQuickAccess 0"), QStringLiteral("View Price Chart"));
    modMenu::MENU_Dispatch(QStringLiteral("lblQuickAccess 0"), QStringLiteral("View/Edit Alerts"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Chart Error");
    EXPECT_EQ(script.shown()[0].text,
              "You do not appear to have data on this symbol, would you like to add some manually?");

    // A report with blanks around its caption is found; one that writes no
    // page (here: no portfolio) leaves the view as it was.
    modMain::Switch_View(Market);
    script.answerMessageBox(CD_frmMsgbox::Ok);
    modMenu::MENU_Dispatch(QStringLiteral("lblReports 0"), QStringLiteral("  Portfolio Performance "));
    // The script already holds the chart question, so the report's box is the last one and not the
    // first.
    EXPECT_EQ(script.shown().back().title, "Report Error");
    EXPECT_EQ(core().CurrentView, Market);
}

// The four label commands share a button but differ in their effect on the zoom: "Labels: None"
// keeps the mode, while the other three set it to 0 and put the no-zoom picture on the zoom
// button.
TEST_F(ShellCommands, labels_switch_the_zoom_off_and_a_market_switch_clears_every_chart)
{
    auto& chart = charting();
    chart.ChartZoomMode = 2;
    modMenu::MENU_Dispatch(QStringLiteral("picButtonTwo 0"), QStringLiteral("Labels: None"));
    EXPECT_EQ(chart.ChartZoomMode, 2);
    EXPECT_EQ(TOOLBAR_frmTop::pictureName(top().picButtonTwo()), "CHARTING_NOLABEL");
    const std::pair<const char*, const char*> labels[] = {{"Labels: Single", "CHARTING_LABEL"},
                                                          {"Labels: Multiple", "CHARTING_LABELANDLINE"},
                                                          {"Labels: Clear Persistent", "CHARTING_CLEARPERSISTENT"}};
    for (const auto& [caption, picture] : labels) {
        // The previous pass has switched the zoom off, so mode and picture are set again.
        // Otherwise the later passes would succeed without the command doing anything.
        chart.ChartZoomMode = 1;
        TOOLBAR_frmTop::showPicture(top().picButtonOne(), QStringLiteral("CHARTING_ZOOM"));
        modMenu::MENU_Dispatch(QStringLiteral("picButtonTwo 0"), QString::fromLatin1(caption));
        EXPECT_EQ(chart.ChartZoomMode, 0) << caption;
        EXPECT_EQ(TOOLBAR_frmTop::pictureName(top().picButtonOne()), "CHARTING_NOZOOM") << caption;
        EXPECT_EQ(TOOLBAR_frmTop::pictureName(top().picButtonTwo()), picture) << caption;
    }

    VIEW_frmCharting& view = VIEW_frmCharting::loaded();
    // Gives three of the five panes a row, so that the count of 0 after the switch comes from
    // clearing and not from panes that were empty anyway.
    for (int pane : {0, 3, 4}) {
        view.D(pane).AddRow();
        view.D(pane).CellDetails(1, 1, QStringLiteral("BHP Price"));
    }
    ModalScript script;
    modMain::SaveMarket(QStringLiteral("ASX"), true, QStringLiteral("ASX"));
    for (int pane = 0; pane < 5; ++pane)
        EXPECT_EQ(view.D(pane).Rows(), 0) << pane;
    // The lower oscillator grid does not end up blank: its first cell holds a placeholder text.
    EXPECT_EQ(view.OscBtmDgn().CellText(1, 1), "<Empty Slot>");
    EXPECT_TRUE(view.picCControlLeft(0).isHidden());
}

TEST_F(ShellCommands, toolbar_refusals_zoom_none_and_the_screen_watch)
{
    ModalScript script;
    // The stored default decides whether Return (13) means quick access or web lookup. An empty
    // field is refused on both paths with the same text, and only the title differs.
    for (bool quickAccess : {true, false}) {
        modSettings::record().General.KEYBOARD_QuickAccessDefault = quickAccess;
        script.answerMessageBox(CD_frmMsgbox::Ok);
        top().txtWebLookup().clear();
        top().txtWebLookup_KeyUp(13);
        EXPECT_EQ(script.shown().back().text, "Equity code must of at least 1 character.");
        EXPECT_EQ(script.shown().back().title, quickAccess ? "Quick Access Error" : "Web Lookup Error");
    }
    // Typed symbols are turned into capitals while the text changes. The cursor has to stay behind
    // the last letter, at 3, so that typing can go on there.
    top().txtWebLookup().setText(QStringLiteral("bhp"));
    EXPECT_EQ(top().txtWebLookup().text(), "BHP");
    EXPECT_EQ(top().txtWebLookup().cursorPosition(), 3);

    // During dialog help every key and both buttons are refused.
    platform::ui::Form dialog(QStringLiteral("TEST_frmDialog"), platform::ui::Form::Placement::Window);
    // Help is invoked from a dialog, so the test needs a visible form to stand in for one.
    dialog.Show();
    VIEW_frmHelpDesk::instance().HELP_InvokeFromOtherSub(path("Data/Help/Error/Welcome.html"), dialog);
    for (int i = 0; i < 4; ++i)
        script.answerMessageBox(CD_frmMsgbox::Ok);
    // The loop above has already left boxes in the script, so the four refusals are counted from
    // here: two keys and two buttons, one box each.
    const std::size_t before = script.shown().size();
    top().txtWebLookup_KeyUp('A');
    top().txtWebLookup_KeyUp(13);
    top().lblQuickAccess_Click();
    top().lblWebLookup_Click();
    ASSERT_EQ(script.shown().size(), before + 4);
    for (std::size_t i = before; i < script.shown().size(); ++i)
        EXPECT_EQ(script.shown()[i].title, "Access Error");
    // The menu form may not have been created yet, so its pointer is tested before it is asked. A
    // refused quick access must not open the menu either.
    EXPECT_FALSE(CD_frmMenu::existing() && CD_frmMenu::existing()->isVisible());
    // Help is left while the dialog that invoked it still exists. The toolbar commands that follow
    // need the refusals to be over.
    VIEW_frmHelpDesk::instance().HELP_Return();
    dialog.Unload();

    // "Zoom: None" forgets the first click of a zoom and hides its marker.
    VIEW_frmCharting::loaded().ModeSwitch(true);
    // Stands for a zoom whose first click fell in pane 2 and whose second is still to come. The
    // value -1 means that no click is pending.
    chartItems().ZoomPendingPane = 2;
    priceChart(2).xMarker().setShowing(true);
    modMenu::MENU_Dispatch(QStringLiteral("picButtonOne 0"), QStringLiteral("Zoom: None"));
    EXPECT_EQ(chartItems().ZoomPendingPane, -1);
    EXPECT_FALSE(priceChart(2).xMarker().isShowing());
    EXPECT_EQ(TOOLBAR_frmTop::pictureName(top().picButtonOne()), "CHARTING_NOZOOM");
    VIEW_frmCharting::loaded().ModeSwitch(false);

    // The screen watch puts the bottom toolbar back within one tick of 3 seconds.
    TOOLBAR_frmBottom& bottom = TOOLBAR_frmBottom::instance();
    EXPECT_EQ(bottom.tmrCheckBottom().interval(), 3000);
    EXPECT_TRUE(bottom.tmrCheckBottom().isActive());
    EXPECT_TRUE(bottom.tmrClock().isActive());
    resizeScreen(900, 700);
    // Calls the tick directly instead of waiting three seconds for it.
    bottom.tmrCheckBottom_Timer();
    // Form positions use 15 units to a pixel. The bar is 27 pixels high, so its top is at 673
    // pixels, or 10095 units, and its width of 900 pixels is 13500.
    EXPECT_EQ(bottom.Top(), (700 - 27) * 15);
    EXPECT_EQ(bottom.Width(), 900 * 15);
    for (int view = 0; view < kMainViewCount; ++view)
        EXPECT_EQ(shell::viewForm(view).Top(), 405) << view;
}

TEST_F(ShellCommands, quit_asks_then_hides_before_saving_and_ends_with_the_marker_free)
{
    // Starts as true, so the test also fails if the hook is never called.
    bool shownAtSave = true;
    // Saving asks this hook for the portfolio on display, which makes it a point inside the save
    // from which to see whether the toolbar has already gone. An empty result says that there is
    // no portfolio to store.
    windowHooks().portfolioOnDisplay = [&]() -> std::optional<QString> {
        shownAtSave = TOOLBAR_frmTop::existing() && TOOLBAR_frmTop::existing()->isVisible();
        return std::nullopt;
    };
    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::No);
        TOOLBAR_frmBottom::instance().lblQuit_Click();
        EXPECT_EQ(script.shown().at(0).text, "Are you sure you want to quit?");
        EXPECT_EQ(script.shown().at(0).title, "Quit Confirmation");
    }
    // After No the program runs on as before: the toolbar is up and the marker is still held.
    EXPECT_TRUE(TOOLBAR_frmTop::instance().isVisible());
    EXPECT_TRUE(platform::shell::InstanceMarker::heldHere(modMain::kRunningMarker));
    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Yes);
        TOOLBAR_frmBottom::instance().lblQuit_Click();
    }
    EXPECT_FALSE(shownAtSave);
    // Quitting unloads the forms and gives up the marker before the click handler returns, so both
    // can be checked at once.
    EXPECT_EQ(platform::ui::loadedForms().count(), 0);
    EXPECT_FALSE(platform::shell::InstanceMarker::heldHere(modMain::kRunningMarker));
}

TEST_F(ShellCommands, the_tray_exit_over_a_modal_box_closes_it_and_ends_once_its_caller_has_returned)
{
    CD_frmSystray& tray = CD_frmSystray::instance();
    // The zero timer cannot fire before an event loop runs, and the next one is that of the
    // message box. The exit therefore arrives while VD_Msgbox is still waiting for an answer.
    QTimer::singleShot(0, &tray, [&tray] { tray.mnuExit().trigger(); });
    const int answer = CD_frmMsgbox::VD_Msgbox(QStringLiteral("[TEST] Carry on?"), CD_frmMsgbox::YesNo,
                                               QStringLiteral("[TEST] Question"));
    // The box closed as its close box closes it, and nothing was unloaded
    // under the code that showed it.
    EXPECT_EQ(answer, CD_frmMsgbox::No);
    // Forms still loaded and a marker still held show that the exit was put off: ending at once
    // would have pulled the forms away from the code waiting on the box.
    EXPECT_GT(platform::ui::loadedForms().count(), 0);
    EXPECT_TRUE(platform::shell::InstanceMarker::heldHere(modMain::kRunningMarker));
    // Back in the outer loop the exit goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform::ui::loadedForms().count() == 0; }, 30000));
    EXPECT_FALSE(platform::shell::InstanceMarker::heldHere(modMain::kRunningMarker));
}

namespace {
// A notification area that holds an icon (or refuses to) and counts.
struct FakeTray : platform::shell::TrayIconBackend {
    bool refuse = false;
    // Points to a counter in the test, which therefore has to outlive the icon that owns this
    // backend.
    int* adds;
    explicit FakeTray(int* counter, bool refusing) : refuse(refusing), adds(counter) {}
    bool available() const override { return true; }
    bool add(const QIcon&, const QString&) override
    {
        // Counts attempts, refused ones included, so the test can tell whether an icon asked the
        // notification area at all.
        ++*adds;
        return !refuse;
    }
    bool remove() override { return !refuse; }
    void setTip(const QString&) override {}
    // The code that the icon is expected to pass on through NIError when add is refused.
    int lastError() const override { return 5; }
};
} // namespace

TEST_F(ShellCommands, tray_icon_tip_show_hide_errors_and_clicks_while_the_splash_is_up)
{
    int adds = 0;
    bool refusing = false;
    // The maker refers to both locals, so changing refusing later affects the backends made after
    // that. A backend copies the flag when it is built and keeps it.
    platform::shell::setTrayIconBackendMaker([&] { return std::make_unique<FakeTray>(&adds, refusing); });
    {
        CSystrayIcon icon;
        icon.Initialize(nullptr, QIcon(), QString(70, QLatin1Char('x')), 512);
        // Tips are cut to 63 characters, here from 70 and below from 80 when the tip is changed
        // later.
        EXPECT_EQ(icon.tip().size(), 63);
        EXPECT_TRUE(icon.ShowIcon());
        // Showing an icon that is already shown returns false without asking the backend again,
        // which is why adds stays at 1. Hiding it twice behaves alike.
        EXPECT_FALSE(icon.ShowIcon());
        EXPECT_EQ(adds, 1);
        EXPECT_TRUE(icon.HideIcon());
        EXPECT_FALSE(icon.HideIcon());
        icon.SetTip(QString(80, QLatin1Char('y')));
        EXPECT_EQ(icon.tip(), QString(63, QLatin1Char('y')));
    }
    refusing = true;
    {
        CSystrayIcon icon;
        int errors = 0;
        // The codes are added up, so a total of 5 means one signal with code 5; a second one would
        // make it 10.
        QObject::connect(&icon, &CSystrayIcon::NIError, [&](int code) { errors += code; });
        EXPECT_FALSE(icon.ShowIcon());
        EXPECT_EQ(errors, 5);
        EXPECT_FALSE(icon.shown());
    }
    // Takes the fake away before the program's own tray form is tested. The maker refers to locals
    // of this test, so it must not stay installed after them.
    platform::shell::setTrayIconBackendMaker({});

    CD_frmSystray& tray = CD_frmSystray::instance();
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    tray.SysIcon_NIError(1447);
    EXPECT_EQ(script.shown().at(0).text, "There was an error when trying to use the systray. #ERR=1447");
    EXPECT_EQ(script.shown().at(0).title, "Error");

    // Without a notification area the interface is minimised, not hidden.
    modMain::VD_Hide();
    EXPECT_FALSE(tray.SysIcon().trayAvailable());
    EXPECT_TRUE(m_window->isMinimized());
    // While the splash is up, two clicks bring up one exception list, and neither the tray menu
    // nor the interface appears. The answer that closes the list is queued first, because the list
    // is modal.
    core().SplashDisplayed = true;
    CD_frmExceptionHandler::EXCEPTION_Add(QStringLiteral("[TEST] a message of the start-up"));
    script.closeExceptionList();
    tray.SysIcon_Notification(platform::shell::kTrayLeftDoubleClick);
    tray.SysIcon_Notification(platform::shell::kTrayRightButtonUp);
    EXPECT_EQ(script.shown(ModalBox::ExceptionList).size(), 1u);
    EXPECT_FALSE(tray.mnuQuendal().isVisible());
    EXPECT_FALSE(TOOLBAR_frmTop::instance().isVisible());
    core().SplashDisplayed = false;
    // Letting go of the left button once does nothing. It takes the double click to bring back the
    // interface, which also undoes the minimising.
    tray.SysIcon_Notification(platform::shell::kTrayLeftButtonUp);
    EXPECT_FALSE(TOOLBAR_frmTop::instance().isVisible());
    tray.SysIcon_Notification(platform::shell::kTrayLeftDoubleClick);
    EXPECT_TRUE(TOOLBAR_frmTop::instance().isVisible());
    EXPECT_FALSE(m_window->isMinimized());
    // A dialog disables every form, the tray form with them; the tray menu
    // still comes up and can be used.
    UTIL_modForm::FORMS_Disable(TOOLBAR_frmBottom::instance(), QStringLiteral("CD_frmSystray"));
    EXPECT_FALSE(tray.isEnabled());
    tray.SysIcon_Notification(platform::shell::kTrayRightButtonUp);
    EXPECT_TRUE(tray.mnuQuendal().isVisible());
    // A Qt child widget is disabled along with its parent. The menu must escape that, or it would
    // come up over a dialog with nothing to choose.
    EXPECT_TRUE(tray.mnuQuendal().isEnabled());
    // The menu is closed and the forms are enabled again, so the fixture's tear-down starts from a
    // program without a dialog.
    tray.mnuQuendal().hide();
    UTIL_modForm::FORMS_Enable();
}
