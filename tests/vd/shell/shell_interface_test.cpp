// The program started in-process: the six views by keys and view buttons,
// the first show, hiding to the tray and restoring, the toolbars and the
// tray menu's Exit.
#include "tests/vd/shell/shell_program.h"

#include "tests/support/printers.h"

#include "platform/browser/web_browser.h"
#include "platform/grid/grid.h"
#include "platform/shell/instance_marker.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/program_fonts.h"
#include "platform/ui/skin_style.h"
#include "vd/charting/ChartSetRecord.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"
#include "vd/core/core_context.h"
#include "vd/core/modAPI.h"
#include "vd/core/name_tags.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modMain.h"
#include "vd/core/modRegistry.h"
#include "vd/core/modSettings.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/shell/startup.h"
#include "vd/html_views/HELP_frmTOTD.h"
#include "vd/html_views/VIEW_frmHelpDesk.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/shell/CD_frmMenu.h"
#include "vd/shell/CD_frmSystray.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/shell/CSystrayIcon.h"
#include "vd/shell/TOOLBAR_frmBottom.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/interface_forms.h"
#include "vd/shell/modKeyboard.h"
#include "vd/shell/modMain_interface.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"

#include <algorithm>
#include <functional>
#include <map>

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace vd;
using platform::ui::ModalBox;

namespace {

// The key code of the first view's function key. The keys follow the views' numbering, so adding a
// view's number gives its key: view 0 is 112, view 1 is 113.
constexpr int kF1 = 112;

// The fixture of the tests here. Each test gets its own set-up: the base's first, then a copy of
// the staged installation, on which a test lays its demo data or market list before it starts the
// program.
class ShellInterface : public ShellProgram {
protected:
    void SetUp() override
    {
        ShellProgram::SetUp();
        copyStagedInstallation();
    }
};

} // namespace

// One long run through a single start: each block relies on the view and portfolio the block
// before it left behind, so the blocks cannot be reordered freely. The exit comes last because it
// unloads the forms the other blocks use.
TEST_F(ShellInterface, main_reaches_every_view_by_keys_and_buttons_and_the_tray_exit_ends_with_the_marker_free)
{
    copyDemoData();
    startQuietly();
    ASSERT_EQ(modPortfolio::portfolioNames().value(0).trimmed(), "My Demo Portfolio");
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(TOOLBAR_frmTop::instance().isVisible());
    EXPECT_TRUE(TOOLBAR_frmBottom::instance().isVisible());
    EXPECT_EQ(TOOLBAR_frmBottom::instance().windowTitle(), "quendal");
    EXPECT_TRUE(modMain::InterfaceShownOnce());
    expectView(Desktop);

    // The program is already on the desktop, so the list starts elsewhere and returns there at the
    // end. Each step is therefore a real change of view, and the loop over the buttons starts from
    // the desktop again.
    for (int view : {Portfolio, Charting, Market, Web, HelpDesk, Desktop}) {
        modKeyboard::KEYBOARD_Accel_KeyUp(kF1 + view, 0);
        expectView(view);
    }
    for (int view : {HelpDesk, Market, Portfolio, Web, Charting, Desktop}) {
        // The signal is emitted directly, which tests what a click does but not whether the mouse
        // can reach the button. The test of the toolbar controls' centres covers that part.
        emit TOOLBAR_frmTop::instance().picView(view).clicked();
        expectView(view);
    }
    // The menus: the portfolio list opens the demo portfolio, the layout menu
    // changes the portfolio view's layout.
    modMain::Switch_View(Portfolio);
    TOOLBAR_frmTop::instance().lblPortfolioLayout_Click();
    // Selecting a row is enough to carry out the menu's choice. Rows count one higher than the
    // layout they set: row 9 gives layout style 8. The menu must have been opened by the click
    // just before, as existing() is dereferenced directly.
    CD_frmMenu::existing()->lstMenu().setSelectedRow(9);
    EXPECT_EQ(core().ViewLayoutStyle[Portfolio], 8);
    TOOLBAR_frmTop::instance().lblPortfolioList_Click();
    // The same offset holds here: row 2 selects portfolio 1, which is the demo portfolio.
    CD_frmMenu::existing()->lstMenu().setSelectedRow(2);
    EXPECT_EQ(portfolios().CurrentPortfolio, 1);
    expectView(Portfolio);
    {
        // The demo's chart set reads as the chart window saves a single price chart.
        const std::vector<ChartSetRecord> set =
            decodeChartSet(readFile("Data/Chart Sets/ASX/" + modMain::tagName("Demo Chart Set") + ".vdc"));
        // A fatal check, because the lines below index the records. Slot 0 holds the price item
        // and the other four must carry the text of an empty slot.
        ASSERT_EQ(set.size(), 5u);
        EXPECT_EQ(set[0].Pane, 0);
        EXPECT_EQ(set[0].ItemText.text().trimmed(), "ZQA - Price ()");
        for (std::size_t slot = 1; slot < set.size(); ++slot)
            EXPECT_EQ(set[slot].ItemText.text().trimmed(), kEmptySlotText) << slot;
    }
    {
        // A report from the desktop's reports menu is shown in the web view.
        modMain::Switch_View(Desktop);
        // The script has to stand before the row is selected, since choosing the report opens a
        // modal options dialog that would otherwise have no answer.
        ModalScript script;
        script.answerOptionsDialog({{"key", "Enter"}});
        TOOLBAR_frmTop::instance().lblReports_Click();
        CD_frmMenu::existing()->lstMenu().setSelectedRow(3);
        expectView(Web);
    }

    {
        // Nothing is scripted, so the exit has to go through without asking anything; a box would
        // fail the test.
        ModalScript script;
        CD_frmSystray::instance().mnuExit().trigger();
    }
    // Without a notification area the window is minimised rather than hidden.
    EXPECT_TRUE(!m_window->isVisible() || m_window->isMinimized());
    EXPECT_EQ(platform::ui::loadedForms().count(), 0);
    // The marker tells that a program is running. If the exit kept it, the process would still
    // count as a running instance after its forms are gone.
    EXPECT_FALSE(platform::shell::InstanceMarker::heldHere(modMain::kRunningMarker));
    EXPECT_TRUE(QFile::exists(path("registry.reg")));
}

TEST_F(ShellInterface, the_demo_starts_without_an_error_and_its_desktop_offers_the_waiting_import)
{
    copyDemoData();
    {
        // No box at all, the exception list included: the start-up's
        // messages would show in it, and a box without a scripted answer
        // fails the test.
        ModalScript script;
        // The full start is used here rather than startQuietly(), because the messages of the
        // start-up are the very thing under test.
        startProgram();
        script.verify();
        EXPECT_TRUE(script.shown().empty());
    }
    // The page is read back from the file the start wrote for the desktop, so the check covers the
    // generated text and not its display in the browser.
    const QString desktop = QString::fromUtf8(readFile("Data/HTML/Desktop.html"));
    EXPECT_TRUE(desktop.contains("unprocessed price data file(s)")) << "the waiting files are offered for import";
    HELP_frmTOTD::instance().Unload();
}

// No demo data is copied, so the portfolio list is empty and the portfolio view has nothing to
// show. Both answers to the resulting question are tried in one start, each after the interface
// state is put back.
TEST_F(ShellInterface, first_show_on_the_portfolio_view_without_portfolios_asks_before_the_exception_list)
{
    startQuietly();
    for (int answer : {CD_frmMsgbox::No, CD_frmMsgbox::Yes}) {
        modMain::VD_Hide();
        modMain::Switch_View(Desktop);
        // Without this reset the second round would count as a repeated show, and the question of
        // the first show would not be due again.
        modMain::resetInterfaceState();
        modSettings::record().General.DefaultStartupView = Portfolio;
        // The view is set directly instead of through Switch_View, so that ShowMainInterface
        // itself meets the portfolio view without portfolios.
        core().CurrentView = Portfolio;
        ModalScript script;
        script.answerMessageBox(answer);
        script.closeExceptionList();
        // A message is queued before the show so that the exception list has something to display;
        // its place in the order of the boxes can then be checked.
        CD_frmExceptionHandler::EXCEPTION_Add(QStringLiteral("[TEST] a message of the start-up"));
        modMain::ShowMainInterface();
        // Fatal, since both entries are indexed next. The question must be entry 0 and the
        // exception list entry 1: the user answers before the list of messages appears.
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].title, "No Portfolios Found");
        EXPECT_EQ(script.shown()[1].box, ModalBox::ExceptionList);
        if (answer == CD_frmMsgbox::No) {
            expectView(Desktop);
        } else {
            EXPECT_EQ(core().CurrentView, Portfolio); // the manager moves on when it closes
            EXPECT_TRUE(shell::viewForm(Portfolio).isVisible());
            // The view itself is open, but its toolbar strip stays hidden while there is no
            // portfolio to work on.
            EXPECT_FALSE(TOOLBAR_frmTop::instance().picToolBar(Portfolio).isVisible());
        }
    }
}

TEST_F(ShellInterface, showing_again_warns_on_small_screens_lays_out_after_a_change_and_offers_the_tip)
{
    startQuietly();
    struct Case {
        int width;
        bool warned;
    };
    // The two widths lie on either side of the limit: 800 still brings the warning, 801 no longer
    // does.
    for (const Case c : {Case{800, true}, Case{801, false}}) {
        modMain::VD_Hide();
        // The size changes while the window is hidden, so the next show has to notice the
        // difference by itself.
        resizeScreen(c.width, 600);
        ModalScript script;
        if (c.warned)
            script.answerMessageBox(CD_frmMsgbox::Ok);
        modMain::ShowMainInterface();
        EXPECT_EQ(script.shown().size(), c.warned ? 1u : 0u) << c.width;
        if (c.warned) {
            EXPECT_EQ(script.shown()[0].title, "Increase Screen Resolution");
        }
        // The screen changed since the hide: both toolbars were laid out again.
        EXPECT_EQ(TOOLBAR_frmTop::instance().Width(), c.width * 15);
        EXPECT_EQ(TOOLBAR_frmBottom::instance().Top(), (600 - 27) * 15);
    }
    // Without a change since the hide nothing is laid out again.
    modMain::VD_Hide();
    // A width no layout would give: the screen is still 801 wide, so a new layout would set 12015.
    // Finding 4500 after the show proves that none took place.
    TOOLBAR_frmTop::instance().setWidth(4500);
    modSettings::record().UserSettings.General.ShowTOTD = true;
    modMain::ShowMainInterface();
    EXPECT_EQ(TOOLBAR_frmTop::instance().Width(), 4500);
    EXPECT_TRUE(HELP_frmTOTD::instance().isVisible()) << "the tip at every show";
    // The tip is unloaded before the next round; if it stayed open, its being visible would not
    // prove that the second show opened it.
    HELP_frmTOTD::instance().Unload();
    modMain::VD_Hide();
    modMain::ShowMainInterface();
    EXPECT_TRUE(HELP_frmTOTD::instance().isVisible());
}

TEST_F(ShellInterface, the_tray_tip_names_the_view_on_display)
{
    startQuietly();
    auto& list = portfolios().PortfolioList;
    // Two entries make index 1 valid, and index 1 is the one CurrentPortfolio points to.
    list.resize(2);
    list[1].Name.assign(u"Retirement");
    portfolios().CurrentPortfolio = 1;
    // The portfolio's name is a field of fixed width, and its padding goes into the tip: 10
    // letters and 20 spaces make 30 characters.
    const QString padded = QStringLiteral("Retirement") + QString(20, QLatin1Char(' '));
    const std::pair<int, QString> cases[] = {
        {Desktop, "Vendrel - Desktop"},
        {Portfolio, "Vendrel - Portfolio - " + padded},
        {Market, "Vendrel - Market"},
        {HelpDesk, "Vendrel - Help Desk"},
    };
    for (const auto& [view, tip] : cases) {
        modMain::Switch_View(view);
        modMain::VD_Hide();
        // The tip is read while the window is hidden, because hiding sets it. Expected texts are
        // cut at 63 characters; the longest here has 22 characters before the name and 30 in it,
        // 52 in all, so none of these cases is shortened.
        EXPECT_EQ(CD_frmSystray::instance().SysIcon().tip(), tip.left(63));
        modMain::ShowMainInterface();
    }
    modMain::Switch_View(Web);
    VIEW_frmWeb::instance().Browser().Navigate(QStringLiteral("about:blank"));
    modMain::VD_Hide();
    // Just the beginning is compared, as the rest comes from the page on display.
    EXPECT_TRUE(CD_frmSystray::instance().SysIcon().tip().startsWith("Vendrel - Web - "));
}

// The market's name lies whole in its box at every screen width the program
// supports, high-density screens' logical widths included: on two lines at
// most, the box clear of the right part and of every strip's buttons, the
// view buttons clear of the strips.
TEST_F(ShellInterface, the_market_name_is_whole_on_two_lines_at_most_at_every_screen_width)
{
    platform::ui::fonts::useProgramFonts(); // as the program draws its names
    startQuietly();
    TOOLBAR_frmTop& top = TOOLBAR_frmTop::instance();
    ASSERT_EQ(top.lblMarket().text(), "Australian Securities Exchange");
    for (const int width : {960, 1024, 1280, 1920}) {
        SCOPED_TRACE(width);
        modMain::VD_Hide();
        resizeScreen(width, 540);
        modMain::ShowMainInterface();
        const QLabel& name = top.lblMarket();
        const QFontMetrics metrics = name.fontMetrics();
        // The text is wrapped at the label's real width but given a height of 1000, so the result
        // shows the height the name needs and not the height it has.
        const QRect drawn = metrics.boundingRect(QRect(0, 0, name.width(), 1000), Qt::TextWordWrap | Qt::AlignCenter,
                                                 name.text());
        // With a font height of 16, two lines need about 32 and pass, while three need at least 48
        // and fail. The limit of three leaves room for the space between two lines.
        EXPECT_LT(drawn.height(), 3 * metrics.height()) << "a third line";
        EXPECT_LE(drawn.height(), name.height()) << "cut at the top and bottom";
        // Wrapping breaks between words, so a single word wider than the label makes the measured
        // width exceed it.
        EXPECT_LE(drawn.width(), name.width()) << "cut at the sides";
        const QRect box = top.picMarket().geometry();
        // QRect::right() is the last pixel inside the box, so the box may end directly beside the
        // right part but not share a pixel with it.
        EXPECT_LE(box.right(), top.picTopRight().x() - 1);
        // The last pixel taken by any view button; every strip's buttons must begin to the right
        // of it.
        int viewButtonsEnd = 0;
        for (int view = 0; view < kMainViewCount; ++view)
            viewButtonsEnd = std::max(viewButtonsEnd, top.picView(view).geometry().right());
        // The strips of all views are checked by geometry alone, so hidden strips count too and no
        // switching of views is needed.
        for (int view = 0; view < kMainViewCount; ++view) {
            const QWidget& strip = top.picToolBar(view);
            for (const auto* button : strip.findChildren<platform::ui::ClickableLabel*>()) {
                // A button's geometry counts from its strip; adding the strip's position turns it
                // into the bar's coordinates, in which the market box is given.
                const QRect onBar = button->geometry().translated(strip.pos());
                EXPECT_FALSE(onBar.intersects(box)) << button->objectName().toStdString() << " under the market box";
                EXPECT_GT(onBar.left(), viewButtonsEnd) << button->objectName().toStdString();
            }
        }
    }
}

namespace {

// Whether a label's caption or picture lies whole in its box.
bool drawnWhole(const QLabel& label)
{
    const QRect box = label.contentsRect();
    if (!label.pixmap().isNull()) {
        // The size is taken in logical pixels, so a picture made for a high-density screen is
        // compared in the same unit as the box.
        const QSize picture = label.pixmap().deviceIndependentSize().toSize();
        // A scaled picture always fills its box, so the fault to look for is distortion. The
        // sides' ratios are compared by cross multiplication, without rounding: an 80 by 40
        // picture in a 40 by 20 box gives 1600 on both sides, in a 41 by 20 box 1640 against 1600.
        // An unscaled picture just has to fit.
        return label.hasScaledContents() ? box.width() * picture.height() == box.height() * picture.width()
                                         : picture.width() <= box.width() && picture.height() <= box.height();
    }
    // The measured rectangle may grow beyond the box passed in, and that excess is what reveals a
    // cut caption. Wrapping is applied only if the label itself wraps.
    const QRect drawn = label.fontMetrics().boundingRect(
        box, (label.wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignCenter, label.text());
    return drawn.width() <= box.width() && drawn.height() <= box.height();
}

} // namespace

// At every scale of the common screens (logical width = screen width /
// scale) every control of both toolbars lies on the screen clear of the
// others, is drawn whole and takes a click at its centre, in every view's
// strip, with the return button of dialog help shown or not, and no menu
// opened from the strip lies over the centre of any of them; the market name gives way
// where the room is short, cut with its whole text in the tool tip, never
// over another control.
TEST_F(ShellInterface, every_toolbar_control_takes_a_click_at_its_centre_at_every_scale_of_the_common_screens)
{
    platform::ui::fonts::useProgramFonts();
    startQuietly();
    TOOLBAR_frmTop& top = TOOLBAR_frmTop::instance();
    TOOLBAR_frmBottom& bottom = TOOLBAR_frmBottom::instance();
    // Kept from the start-up, before the narrow layouts can shorten the label's text; later rounds
    // compare against it.
    const QString marketName = top.lblMarket().text();
    portfolios().PortfolioList.resize(2); // the portfolio view shows its strip
    // Collects the clickable labels and text boxes at any depth of a bar. isVisibleTo() also looks
    // at the parents up to the window, so the buttons on another view's hidden strip drop out. The
    // list must be gathered anew after each change of view.
    const auto controlsOf = [&](QWidget& bar) {
        QList<QWidget*> controls;
        for (QWidget* child : bar.findChildren<QWidget*>()) {
            if ((qobject_cast<platform::ui::ClickableLabel*>(child) || qobject_cast<QLineEdit*>(child)) &&
                child->isVisibleTo(m_window.get()))
                controls << child;
        }
        return controls;
    };
    // Names a control for the failure messages. Controls sharing one object name are told apart by
    // their Index property, written in brackets after the name.
    const auto nameOf = [](const QWidget* w) {
        const QVariant index = w->property("Index");
        return w->objectName().toStdString() + (index.isValid() ? "(" + index.toString().toStdString() + ")" : "");
    };
    const auto onScreen = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    // The first menu button of each view's strip (the help desk's strip has none).
    const std::map<int, std::function<void()>> openMenu = {
        {Desktop, [&] { top.lblReports_Click(); }},      {Portfolio, [&] { top.lblPortfolioList_Click(); }},
        {Charting, [&] { top.lblViewManager_Click(); }}, {Market, [&] { top.lblList_Click(); }},
        {Web, [&] { top.lblMarket_Click(); }}};
    for (const int screenWidth : {1024, 1280, 1920}) {
        for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            for (const bool returnShown : {false, true}) {
                // The fraction is dropped: 1280 at scale 1.75 gives 731. Widths run from 512 to
                // 1920, and those up to 800 bring the small-screen warning, which is answered
                // below.
                const int width = static_cast<int>(screenWidth / scale);
                SCOPED_TRACE(testing::Message() << screenWidth << " at scale " << scale << ": " << width
                                                << " wide, return button " << (returnShown ? "shown" : "hidden"));
                modMain::VD_Hide();
                resizeScreen(width, 600);
                ModalScript script;
                if (width <= 800)
                    script.answerMessageBox(CD_frmMsgbox::Ok); // the warning of a small screen
                modMain::ShowMainInterface();
                top.showReturnButton(returnShown);
                for (const int view : {Desktop, Portfolio, Charting, Market, Web, HelpDesk}) {
                    modMain::Switch_View(view);
                    QList<QWidget*> controls = controlsOf(top) + controlsOf(bottom);
                    // Checks the collected list itself: if the return button were missed here, the
                    // checks below would pass without ever testing it.
                    EXPECT_EQ(controls.contains(&top.picReturn()), returnShown);
                    const QRect screen = m_window->rect();
                    for (qsizetype i = 0; i < controls.size(); ++i) {
                        QWidget* control = controls[i];
                        const QRect at(control->mapTo(m_window.get(), QPoint(0, 0)), control->size());
                        EXPECT_TRUE(screen.contains(at)) << nameOf(control) << " off the screen, view " << view;
                        const QWidget* hit = m_window->childAt(at.center());
                        // childAt() gives the innermost widget at the point, so a part inside the
                        // control counts as the control. Where nothing is hit, the pointer is null
                        // and both conditions are false.
                        EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
                            << nameOf(control) << " does not take a click at its centre, view " << view << ": "
                            << (hit ? nameOf(hit) : "nothing");
                        if (const auto* label = qobject_cast<const QLabel*>(control)) {
                            EXPECT_TRUE(drawnWhole(*label)) << nameOf(control) << " drawn cut, view " << view;
                        }
                        // Starting at i + 1 compares each pair once and never a control with
                        // itself.
                        for (qsizetype j = i + 1; j < controls.size(); ++j) {
                            const QRect other(controls[j]->mapTo(m_window.get(), QPoint(0, 0)), controls[j]->size());
                            EXPECT_FALSE(at.intersects(other))
                                << nameOf(control) << " and " << nameOf(controls[j]) << " overlap, view " << view;
                        }
                    }
                    if (!openMenu.contains(view))
                        continue;
                    openMenu.at(view)();
                    CD_frmMenu& menu = CD_frmMenu::instance();
                    EXPECT_TRUE(menu.isVisible()) << "view " << view;
                    for (const QWidget* control : controls)
                        EXPECT_FALSE(menu.frameGeometry().contains(onScreen(control).center()))
                            << "the menu over " << nameOf(control) << "'s centre, view " << view;
                    // The menu is closed before the next view, where it could otherwise cover
                    // controls and spoil the hit test.
                    menu.Unload();
                }
                const QLabel& name = top.lblMarket();
                const QFontMetrics metrics = name.fontMetrics();
                const QRect drawn = metrics.boundingRect(QRect(0, 0, name.width(), 1000),
                                                         Qt::TextWordWrap | Qt::AlignCenter, name.text());
                EXPECT_LE(drawn.width(), name.width()) << "the market name cut at the sides";
                EXPECT_LE(drawn.height(), name.height()) << "the market name cut at the top and bottom";
                // A differing text means the name was shortened for lack of room; then the tool
                // tip must still hold all of it.
                if (name.text() != marketName) {
                    EXPECT_TRUE(name.toolTip().contains(marketName)) << name.toolTip().toStdString();
                }
            }
        }
    }
    top.showReturnButton(false);
}

// A style sheet draws the frames of the toolbars' text boxes: the frame
// itself shows which of them has the keyboard focus.
TEST_F(ShellInterface, the_toolbar_text_box_with_the_focus_shows_it_on_its_frame)
{
    startQuietly();
    QLineEdit& lookup = TOOLBAR_frmTop::instance().txtWebLookup();
    QLineEdit& address = TOOLBAR_frmBottom::instance().txtURL();
    const QString highlight = platform::ui::skin::colour(platform::ui::skin::Colour::SkyBlue).name();
    const auto framed = [&](QLineEdit& box) {
        // Draws the box into an image and reads the leftmost pixel at half height, which lies on
        // the frame and away from the text and the corners.
        return box.grab().toImage().pixelColor(0, box.height() / 2).name() == highlight;
    };
    for (QLineEdit* focused : {&lookup, &address}) {
        focused->setFocus();
        // Fatal, because without the focus the frame's colour would say nothing about the style.
        ASSERT_TRUE(focused->hasFocus()) << focused->objectName().toStdString();
        EXPECT_TRUE(framed(*focused)) << focused->objectName().toStdString();
        QLineEdit& other = focused == &lookup ? address : lookup;
        // In the second round this also shows that the first box loses its highlight once the
        // focus moves on.
        EXPECT_FALSE(framed(other)) << other.objectName().toStdString();
    }
}

TEST_F(ShellInterface, first_show_asks_every_module_and_reports_only_real_answers)
{
    startQuietly();
    // The log all fake modules write to. It is declared before them, and the table is cut back to
    // its first entry at the end, while the log still exists.
    std::vector<QString> calls;
    auto& table = modModules::ModuleTable();
    table.resize(1);
    auto add = [&](const QString& name, std::map<QString, QString> answers) {
        table.push_back({name, QStringLiteral("Test.") + name,
                         platform::com::ComPtr<platform::com::IDispatch>::adopt(makeFakeModule(answers, &calls))});
    };
    // Four kinds of answer: "0" and an empty text are silent, a missing property is reported as an
    // unsupported module, and any other text is shown as the module's error.
    add("Zero", {{"mFirstShow", "0"}, {"mShow", ""}, {"mNotifications", ""}});
    add("Empty", {{"mFirstShow", ""}, {"mShow", ""}, {"mNotifications", ""}});
    add("Old", {{"mShow", ""}, {"mNotifications", ""}});
    add("Talker", {{"mFirstShow", "needs a key"}, {"mShow", ""}, {"mNotifications", ""}});
    modMain::resetInterfaceState();
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok);
    modMain::ShowMainInterface();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].title, "Module Error");
    EXPECT_EQ(script.shown()[0].text, "Module Old does not support the mFirstShow property, please obtain a more "
                                      "recent version from the module creator.");
    EXPECT_EQ(script.shown()[1].title, "FirstShow Error");
    EXPECT_EQ(script.shown()[1].text, "Module first show error: needs a key");
    // Three and not four: Old has no mFirstShow and so leaves no entry. It is still asked for
    // mShow like the others, which shows that its error does not stop the round.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), QStringLiteral("mFirstShow")), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), QStringLiteral("mShow")), 4);
    // Only the first show asks.
    calls.clear();
    modMain::ShowMainInterface();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), QStringLiteral("mFirstShow")), 0);
    table.resize(1);
}

// Stored values the dialogs would refuse, over a market list without ASX:
// the five portfolio list positions, the two fee defaults and an empty
// market. The whole start shows one "Refused Setting" box for each, the
// program comes up on the first listed market, and what the exit stores are
// the defaults, so the next start is quiet.
TEST_F(ShellInterface, refused_settings_over_a_market_list_without_asx_start_the_program_and_are_stored_as_defaults)
{
    // Builds one market record of fixed length, the code first and the name directly behind it.
    // The file is simply such records one after another.
    const auto market = [](const QString& code) {
        RecordWriter record(182);
        record.putText(0, kMarketCodeWidth, code);
        record.putText(kMarketCodeWidth, 150, code + " Exchange");
        return record.bytes();
    };
    writeFile("Data/Markets/Markets.vdm", market("NZX") + market("LSE"));
    const QString settings = modSettings::settingsKeyPath();
    const auto store = [&](const QString& section, const QString& name, const QString& text) {
        modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, settings + u'\\' + section, name,
                                         text, 1);
    };
    const auto stored = [&](const QString& section, const QString& name) {
        return modRegistry::RegistryGetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, settings + u'\\' + section,
                                                name)
            .toText();
    };
    // The settings of an earlier run, then the values no dialog would take.
    for (const QString code : {"NZX", "LSE"})
        core().MarketList.append({code.leftJustified(kMarketCodeWidth), code + " Exchange", 0});
    {
        ModalScript quiet;
        modSettings::Setup_Settings();
    }
    // The first listed market becomes the default when ASX is missing. This must hold before the
    // value is overwritten below, or the final check would prove little.
    ASSERT_EQ(stored("UserSettings\\General", "Market"), "NZX");
    // Drops what the settings run left in memory, so that the start below reads the stored values
    // afresh.
    modMain::resetSubsystemState();
    // Values beyond either end of what is allowed, among them 32767 and -32768, the limits of a
    // 16-bit integer, and a percentage close to the largest double.
    const std::vector<std::pair<QString, QString>> refused = {
        {"DefaultTransactionView", "99"},   {"DefaultTransactionMode", "-1"}, {"DefaultPortfolioChartView", "7"},
        {"DefaultPortfolioChartMode", "32767"}, {"DefaultPieChartView", "-32768"}, {"DefaultBkrFeeDollar", "-5"},
        {"DefaultBkrFeePercent", "1e308"},
    };
    for (const auto& [name, text] : refused)
        store("Portfolio", name, text);
    store("UserSettings\\General", "Market", "");
    store("UserSettings\\General", "ShowTOTD", "False");

    {
        ModalScript script;
        // One answer for each of the seven values and one more for the empty market, eight in all.
        for (std::size_t i = 0; i < refused.size() + 1; ++i)
            script.answerMessageBox(1);
        startProgram();
        script.verify();
        QStringList named;
        for (const auto& box : script.shown(ModalBox::MessageBox)) {
            EXPECT_EQ(box.title, "Refused Setting") << box.text.toStdString();
            // The third word of the message is the setting's name; sections count from 0.
            named << box.text.section(u' ', 2, 2);
        }
        QStringList expected{"Market"};
        for (const auto& [name, text] : refused)
            expected << name;
        // Both lists are sorted, so the test requires one box per setting but no particular order
        // of the boxes.
        std::sort(named.begin(), named.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(named, expected);
    }
    EXPECT_EQ(modSettings::record().UserSettings.General.Market, "NZX");
    // The price data folder follows the market that replaced the empty one, not the stored value.
    EXPECT_EQ(core().PriceDataPath, path("Data/Price Data/NZX/"));
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(TOOLBAR_frmTop::instance().isVisible());

    {
        ModalScript script;
        // The exit writes the settings back, so the registry is read after it and not straight
        // after the start.
        CD_frmSystray::instance().mnuExit().trigger();
    }
    for (const char* name : {"DefaultTransactionView", "DefaultTransactionMode", "DefaultPortfolioChartView",
                             "DefaultPortfolioChartMode", "DefaultPieChartView"})
        EXPECT_EQ(stored("Portfolio", name), "1") << name;
    // The expected fees go through the regional formatter, as the stored text need not use a
    // decimal point on every system.
    EXPECT_EQ(stored("Portfolio", "DefaultBkrFeeDollar"), RegionalSettings::current().formatGeneral(32.95));
    EXPECT_EQ(stored("Portfolio", "DefaultBkrFeePercent"), RegionalSettings::current().formatGeneral(0.11));
    EXPECT_EQ(stored("UserSettings\\General", "Market"), "NZX");
}
