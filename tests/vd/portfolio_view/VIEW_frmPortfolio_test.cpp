// The portfolio window: its load with the saved choices, layout and
// portfolio, the layouts on its widgets and the holdings grid's column
// tables, the header sort, the double-clicks, the action buttons that follow
// the selected holding, the buttons and what they open, and the choice
// handlers.
#include "vd/portfolio_view/VIEW_frmPortfolio.h"

#include "tests/support/builders/builders.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/vd/portfolio/portfolio_market.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/setting_checks.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/modListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <gmock/gmock.h>

namespace VIEW_frmPortfolio_test {
using namespace vd;
using platform::grid::Grid;
using ::testing::ElementsAre;

namespace {

// Column numbers of the holdings grid, counted from 1 to 43. The same numbers select a cell, a
// column's width or visibility, and a record in the stored column tables.
constexpr int kSymbol = 1;
constexpr int kAlerts = 9;
constexpr int kNotes = 10;
constexpr int kName = 16;

// Fixture for tests that drive the real window against portfolios, prices and information files on
// disk. The services and shell hooks are replaced by lambdas that add one line of text to calls,
// so a test works the window through signals or handlers and compares that list. The usual order
// is storeMarket, then load or loadInFullWindow, then a display of "Growth", since loading the
// window already displays a portfolio.
class PortfolioWindow : public PortfolioMarket {
protected:
    void SetUp() override
    {
        PortfolioMarket::SetUp();
        // The settings folder has to be named and created before the settings are set up. The
        // record is cleared as well, so that values left by an earlier test are not taken for this
        // start's choices.
        core().SettingsPath = path("Data/Settings/");
        QDir().mkpath(core().SettingsPath);
        modSettings::resetRecord();
        modSettings::Setup_Settings(); // a first start: the defaults
        core().PortfolioPath = path("Data/Portfolio Data/ASX/");
        core().PriceDataPath = path("Data/Price Data/ASX/");
        core().InfoPath = path("Data/Info/ASX/");
        // Fills the column tables that the window's layouts apply to the holdings grid, so it has
        // to run before a window is loaded. TearDown resets them, because layout changes write
        // into them.
        modListView::LISTVIEW_Startup();
        // CurrentPortfolio counts from 1 and 0 means that none is displayed, hence the early
        // return and the subtraction: portfolio 1 is name 0 of the list.
        windowHooks().portfolioOnDisplay = []() -> std::optional<QString> {
            if (portfolios().CurrentPortfolio == 0)
                return std::nullopt;
            return modPortfolio::portfolioNames().value(portfolios().CurrentPortfolio - 1);
        };
        registerRecordingWindow();
    }
    void TearDown() override
    {
        // An error list left open by a test is unloaded here, so that the next test does not start
        // with it.
        if (CD_frmExceptionHandler::instance().isLoaded())
            CD_frmExceptionHandler::instance().Unload();
        // The window goes first, while the hooks, column tables and settings it works with are
        // still in place. Those are reset after it.
        platform::ui::resetFormInstances();
        windowHooks().portfolioOnDisplay = nullptr;
        modListView::columnTables().reset();
        modSettings::resetRecord();
        PortfolioMarket::TearDown();
    }

    void registerRecordingWindow()
    {
        VIEW_frmPortfolio::Services services;
        // Captures the fixture, and the lambdas below hold copies of it. They outlive this method
        // but must not be called after the fixture is gone.
        const auto record = [this](const QString& call) { calls << call; };
        // The quotes around the symbol make blanks visible in the recorded text, so 'BHP' and 'BHP
        // ' compare as different.
        services.openBuy = [=](std::int16_t p, const QString& s) { record(QStringLiteral("buy %1 '%2'").arg(p).arg(s)); };
        services.openSell = [=](const QString& s) { record("sell '" + s + "'"); };
        services.openExercise = [=](const QString& s) { record("exercise '" + s + "'"); };
        services.openUpdateBalance = [=](const QString& s) { record("balance '" + s + "'"); };
        services.openModifyHoldings = [=] { record("modify holdings"); };
        services.openPortfolioDetails = [=](bool notes) { record(notes ? "notes" : "details"); };
        services.openTransactionDetails = [=](std::int16_t a, std::int16_t b) {
            record(QStringLiteral("transaction %1, %2").arg(a).arg(b));
        };
        services.openAlerts = [=](const QString& s) { record("alerts " + s); };
        services.openInfo = [=](const QString& s) { record("info '" + s + "'"); };
        services.openColumnChooser = [=](Grid& grid) { record("columns " + grid.Name()); };
        // The factory keeps its own copy of the services, so the local variable may go out of
        // scope before the window is made.
        platform::ui::registerFormFactory(QStringLiteral("VIEW_frmPortfolio"),
                                          [services] { return std::make_unique<VIEW_frmPortfolio>(services); });
        // The wizard, the toolbar and the menus lie above the window, which
        // reaches them through the shell's hooks.
        WindowHooks& hooks = windowHooks();
        hooks.showDividendMenu = [=] { record("menu dividend"); };
        hooks.showInstalmentMenu = [=] { record("menu instalment"); };
        hooks.showContributionMenu = [=] { record("menu contribution"); };
        hooks.openStockInformation = [=](const StockInformationRequest& request) {
            // The suffix is added when the request names a grid or a form to refresh. An expected
            // "wizard BHP at 4" therefore also checks that the request names neither.
            record(QStringLiteral("wizard %1 at %2").arg(request.symbol).arg(request.section)
                   + (request.refreshedGrid || request.refreshedForm ? QStringLiteral(" refreshing") : QString()));
        };
        hooks.showLookupText = [=](const QString& s) { record("toolbar " + s); };
    }

    // The window as the start-up loads it: while the splash window is up.
    static VIEW_frmPortfolio& load()
    {
        // The choice handlers do not redraw while this flag is up, so restoring the saved choices
        // during the load causes no redraws. It is lowered again because most tests need handlers
        // that react.
        core().SplashDisplayed = true;
        VIEW_frmPortfolio& window = VIEW_frmPortfolio::instance();
        core().SplashDisplayed = false;
        return window;
    }
    // The window loaded, sized 15360 x 9000 twips and laid out in `style`.
    static VIEW_frmPortfolio& loadInFullWindow(std::int16_t style = 8)
    {
        // At 15 twips to a pixel the window is 1024 x 600 pixels, which the geometry checks build
        // on. Passing true to Layout skips saving the columns, so the stored tables stay as the
        // start-up left them.
        VIEW_frmPortfolio& window = load();
        window.Move(0, 0, 15360, 9000);
        window.Layout(style, true);
        return window;
    }
    // Finds a child widget by its object name and type. The window must be loaded, as existing()
    // is dereferenced unchecked. A wrong name or type throws with the name as its message, so the
    // test fails there and not on a null pointer.
    template <typename Control> static Control& control(const char* name)
    {
        auto* found = VIEW_frmPortfolio::existing()->findChild<Control*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(name);
        return *found;
    }
    // Emits the signal directly instead of sending a mouse event, so it also reaches the handler
    // of a button that is hidden at the moment.
    static void click(const char* button) { emit control<platform::ui::ClickableLabel>(button).clicked(); }
    static int currentStyle() { return core().ViewLayoutStyle[1]; }
    // Lists the four panes in the order PV, PS, PPContainer, PCContainer. isHidden reads the
    // widget's own state, whereas isVisible would also be false while the window around it is not
    // shown.
    static std::vector<bool> panesShown()
    {
        std::vector<bool> shown;
        for (const char* pane : {"PV", "PS", "PPContainer", "PCContainer"})
            shown.push_back(!control<QWidget>(pane).isHidden());
        return shown;
    }
    // The names come in the fixed order of this list, not in screen order, so two results can be
    // compared directly to see whether the buttons changed.
    static QStringList actionButtonsShown()
    {
        QStringList shown;
        for (const char* name : {"picBuy", "picSell", "picDividend", "picInstalment", "picContribute", "picExercise",
                                 "picOBalance"})
            if (!control<QWidget>(name).isHidden())
                shown << QString::fromLatin1(name);
        return shown;
    }
    // Returns the first row with exactly this symbol, or 0 when there is none, as rows count from
    // 1. A trailing blank in the cell is enough to miss the row.
    static int rowOf(const Grid& grid, const QString& symbol)
    {
        for (int row = 1; row <= grid.Rows(); ++row)
            if (grid.CellText(row, kSymbol) == symbol)
                return row;
        return 0;
    }

    // "Growth": a share with an information file, a symbol without one, a
    // sold-out holding, an index and two cash transactions; and "My Demo
    // Portfolio" with one share.
    void storeMarket()
    {
        // NEWCO gets prices but no information file, which makes selecting it ask a question. OLD
        // gets neither.
        for (const char* symbol : {"BHP", "NEWCO", "XJO", "ZZZ"})
            writePrices(symbol, {builders::priceBar(symbol, kToday.addDays(-3), 2.0f),
                                 builders::priceBar(symbol, kToday, 2.5f)});
        writeInfo(builders::info("BHP", 0, 0));
        // The 4 makes XJO an index, for which the window offers no action buttons. The shares are
        // stored with 0.
        writeInfo(builders::info("XJO", 4, 0));
        writeInfo(builders::info("ZZZ", 0, 0));
        PortfolioEntry growth = builders::portfolio("Growth", 5000, kToday.addDays(-10));
        HoldingEntry bhp = builders::holding("BHP", 100, 2.0);
        bhp.Transactions.push_back(builders::transaction(1, 1, "BHP", 100, 2.0, kToday.addDays(-8)));
        // Fifty units bought and fifty sold leave 0, so OLD is absent from the holdings grid while
        // its two transactions still appear in the history.
        HoldingEntry old = builders::holding("OLD", 0, 1.0);
        old.Transactions.push_back(builders::transaction(1, 1, "OLD", 50, 1.0, kToday.addDays(-9)));
        old.Transactions.push_back(builders::transaction(1, 2, "OLD", 50, 1.5, kToday.addDays(-7)));
        // The order matters: OLD is the third holding, so its sale has the history key "3-2",
        // which the double-click test looks for.
        for (HoldingEntry h : {bhp, builders::holding("NEWCO", 10, 1.0), old, builders::holding("XJO", 1, 1.0)})
            growth.Holdings.push_back(h);
        growth.CashTransactions.push_back(builders::cashTransaction(1, 3, 1000, kToday.addDays(-6)));
        // This second cash transaction has the key "2" in the history, a single number without a
        // holding part.
        growth.CashTransactions.push_back(builders::cashTransaction(1, 4, 200, kToday.addDays(-5)));
        // Growth is stored first, so it is the one displayed when the saved portfolio name is not
        // found.
        addPortfolio(growth);
        PortfolioEntry demo = builders::portfolio("My Demo Portfolio", 100, kToday.addDays(-10));
        demo.Holdings.push_back(builders::holding("ZZZ", 5, 1.0));
        addPortfolio(demo);
    }

    QStringList calls;
};

// Checks what a load shows when the settings hold nothing but their defaults. The portfolios are
// stored first because the load picks the default one among them.
TEST_F(PortfolioWindow, first_start_restores_the_default_choices_and_builds_the_holdings_columns)
{
    storeMarket();
    VIEW_frmPortfolio& window = load();
    EXPECT_EQ(control<QComboBox>("cmbTransView").currentText(), "Sort  By Symbol");
    EXPECT_EQ(control<QComboBox>("cmbTransHistoryMode").currentText(), "All Holdings");
    EXPECT_TRUE(control<QCheckBox>("chkShowCashTransactions").isChecked());
    EXPECT_EQ(control<QComboBox>("cmbPortfolioChartView").currentText(), "All");
    EXPECT_EQ(control<QComboBox>("cmbPortfolioChartMode").currentText(), "Winners");
    EXPECT_EQ(control<QComboBox>("cmbPieChartView").currentText(), "View By Number of Units");
    // The settings take a stored list position only when the list has it.
    for (const char* list : {"cmbTransView", "cmbTransHistoryMode", "cmbPortfolioChartView", "cmbPortfolioChartMode",
                             "cmbPieChartView"})
        EXPECT_EQ(control<QComboBox>(list).count(), setting_checks::kPortfolioListChoices) << list;
    EXPECT_EQ(currentStyle(), 8);
    EXPECT_THAT(panesShown(), ElementsAre(true, true, true, true));
    EXPECT_EQ(control<QLabel>("lblPortfolioName").text(), "My Demo Portfolio");
    EXPECT_EQ(control<QLabel>("lblValueLabel").text(), "Current Value:        ");
    EXPECT_EQ(control<QLabel>("lblCashLabel").text(), "Current Cash:        ");
    // The display code draws through this surface, so after the load it has to point at the grid
    // of this very window.
    EXPECT_EQ(portfolioSurface()->lstPV, &window.lstPV());

    const Grid& grid = window.lstPV();
    ASSERT_EQ(grid.Columns(), 43);
    // Key and header are separate texts, as column 43 shows with "PE" and "P/E". The key's
    // spelling is compared as it stands.
    EXPECT_EQ(grid.ColumnKey(21), "Excercise Price");
    EXPECT_EQ(grid.ColumnKey(43), "PE");
    EXPECT_EQ(grid.ColumnHeader(43), "P/E");
    EXPECT_EQ(grid.ColumnHeader(kAlerts), "");
    // Layout 8 applies table 1: Name (16) is hidden there.
    EXPECT_FALSE(grid.ColumnVisible(kName));
    EXPECT_TRUE(grid.ColumnVisible(kAlerts));
    EXPECT_EQ(grid.ColumnWidth(kAlerts), 22);
}

// Runs one load for each saved name. The first case has blanks around the name and must still
// match, while the second differs in letter case and must fall back to the first portfolio.
TEST_F(PortfolioWindow, the_saved_portfolio_else_the_first_else_none_is_displayed)
{
    struct Case {
        const char* saved;
        bool withPortfolios;
        const char* shown;
    };
    // "Growth" is the first portfolio: a name that is not found, also one
    // that differs in letter case only, shows it.
    for (const Case& c : {Case{" My Demo Portfolio ", true, "My Demo Portfolio"}, Case{"my demo portfolio", true, "Growth"},
                          Case{"Gone", true, "Growth"}, Case{"Gone", false, ""}}) {
        SCOPED_TRACE(c.saved);
        // Without this reset each further storeMarket would add the same two portfolios again, and
        // the last case would not be empty.
        portfolios().reset();
        if (c.withPortfolios)
            storeMarket();
        // The saved name is read while the window loads, so it has to be set before.
        modSettings::record().Portfolio.DefaultPortfolio = QString::fromLatin1(c.saved);
        load();
        EXPECT_EQ(control<QLabel>("lblPortfolioName").text(), c.shown);
        EXPECT_EQ(portfolios().CurrentPortfolio == 0, !c.withPortfolios);
        // Drops the window so that the next case loads a fresh one, for which the factory and
        // hooks are registered again.
        platform::ui::resetFormInstances();
        registerRecordingWindow();
    }
}

TEST_F(PortfolioWindow, choices_layout_and_portfolio_return_after_the_settings_are_saved)
{
    storeMarket();
    load();
    control<QComboBox>("cmbTransView").setCurrentIndex(2);
    control<QComboBox>("cmbTransHistoryMode").setCurrentIndex(0);
    control<QCheckBox>("chkShowCashTransactions").setChecked(false);
    control<QComboBox>("cmbPortfolioChartView").setCurrentIndex(0);
    control<QComboBox>("cmbPortfolioChartMode").setCurrentIndex(2);
    control<QComboBox>("cmbPieChartView").setCurrentIndex(0);
    VIEW_frmPortfolio::existing()->Layout(6, false);
    modPortfolio::PORTFOLIO_Display("Growth");
    // Saving has to happen while the window exists, because its choices are read from it through a
    // hook that goes away with the window.
    modSettings::Save_Settings();

    platform::ui::resetFormInstances();
    EXPECT_FALSE(windowHooks().portfolioChoices) << "the unloaded window is no longer read";
    // Clearing the record makes sure that the values checked below come from the saved settings
    // and not from memory.
    modSettings::resetRecord();
    modSettings::Setup_Settings();
    registerRecordingWindow();
    load();
    EXPECT_EQ(control<QComboBox>("cmbTransView").currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>("cmbTransHistoryMode").currentIndex(), 0);
    EXPECT_FALSE(control<QCheckBox>("chkShowCashTransactions").isChecked());
    EXPECT_EQ(control<QComboBox>("cmbPortfolioChartView").currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("cmbPortfolioChartMode").currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>("cmbPieChartView").currentIndex(), 0);
    EXPECT_EQ(currentStyle(), 6);
    EXPECT_EQ(control<QLabel>("lblPortfolioName").text(), "Growth");
}

TEST_F(PortfolioWindow, layouts_place_the_panes_and_their_controls)
{
    storeMarket();
    VIEW_frmPortfolio& window = loadInFullWindow(8);
    // The geometry is relative to the widget's parent, so a pane is measured in the window and a
    // control inside its pane.
    const auto pixels = [](const char* name) { return control<QWidget>(name).geometry(); };
    // 15 twips to a pixel: PV (240, 240, 7320, 4140) and so on.
    EXPECT_EQ(pixels("PV"), QRect(16, 16, 488, 276));
    EXPECT_EQ(pixels("PS"), QRect(520, 16, 488, 276));
    EXPECT_EQ(pixels("PPContainer"), QRect(16, 308, 488, 276));
    EXPECT_EQ(pixels("PCContainer"), QRect(520, 308, 488, 276));
    // A history grid 7080 wide has a "Main" column of 468 pixels; the chart area is 488 x 255.
    EXPECT_EQ(window.lstTransHistory().ColumnWidth(QStringLiteral("Main")), 468);
    EXPECT_EQ(window.PP().model().chartAreaWidth(), 488);
    // The choice lists are 21 pixels high and sit below the chart, which leaves 276 - 21 = 255 for
    // the drawing. Both lists end at the pane's right edge.
    EXPECT_EQ(window.PP().model().chartAreaHeight(), 255);
    EXPECT_EQ(pixels("cmbPortfolioChartMode"), QRect(488 - 107, 255, 107, 21));
    EXPECT_EQ(pixels("cmbPieChartView"), QRect(488 - 213, 255, 213, 21));

    window.Layout(0, false);
    EXPECT_THAT(panesShown(), ElementsAre(true, false, false, false));
    // A single pane takes the window less 16 pixels on each side: 1024 - 32 = 992 and 600 - 32 =
    // 568. The cash label then starts at half of that width, 496, and the balance at three
    // quarters, 744.
    EXPECT_EQ(pixels("PV"), QRect(16, 16, 992, 568));
    EXPECT_EQ(pixels("lstPV"), QRect(8, 62, 976, 498));
    EXPECT_EQ(pixels("lblCashLabel").left(), 496);
    EXPECT_EQ(pixels("lblCashBalance").left(), 744);
    EXPECT_EQ(pixels("picAlerts").top(), 44);
    EXPECT_EQ(pixels("picColumnControl").left(), 992 - 36);

    window.Layout(6, false);
    EXPECT_THAT(panesShown(), ElementsAre(true, true, true, false));
    EXPECT_EQ(pixels("PPContainer"), QRect(16, 308, 992, 276));

    // Styles just outside the known ones hide all four panes and are still remembered as the
    // current style.
    for (std::int16_t style : {9, -1}) {
        window.Layout(style, false);
        EXPECT_THAT(panesShown(), ElementsAre(false, false, false, false));
        EXPECT_EQ(currentStyle(), style);
    }
}

// Layout 0 works with column table 2, layouts 6 and 8 with table 1. Leaving a layout without
// ignoring the save writes the grid's columns to its table before the next layout's table is
// applied.
TEST_F(PortfolioWindow, each_layout_group_keeps_its_own_column_arrangement)
{
    storeMarket();
    VIEW_frmPortfolio& window = loadInFullWindow(0);
    Grid& grid = window.lstPV();
    const auto nameShown = [&] { return grid.ColumnVisible(kName); };
    ASSERT_TRUE(nameShown()); // table 2 shows Name, table 1 hides it

    // 0 -> 6 -> 0: the arrangement made in each layout comes back with it.
    grid.setColumnWidth(kName, 150);
    window.Layout(6, false);
    EXPECT_FALSE(nameShown());
    grid.setColumnVisible(kName, true);
    grid.setColumnWidth(kName, 90);
    window.Layout(0, false);
    EXPECT_EQ(grid.ColumnWidth(kName), 150);
    EXPECT_EQ(modListView::record(1, kName).Width, 90);

    // 0 -> 1 -> 6: layout 1 stores nothing, so 6 gets its own table back.
    window.Layout(1, false);
    // This width is set under layout 1, so it must reach neither table: table 1 keeps 90 and table
    // 2 keeps 150.
    grid.setColumnWidth(kName, 40);
    window.Layout(6, false);
    EXPECT_TRUE(nameShown());
    EXPECT_EQ(grid.ColumnWidth(kName), 90);
    EXPECT_EQ(modListView::record(2, kName).Width, 150);

    // The same style twice changes nothing.
    grid.setColumnWidth(kName, 70);
    // Laying out the same style again saves 70 to table 1 and applies it at once, so the grid
    // looks unchanged. The next step relies on that stored 70.
    window.Layout(6, false);
    EXPECT_EQ(grid.ColumnWidth(kName), 70);

    // Ignoring the save drops what was changed since the layout was applied.
    grid.setColumnWidth(kName, 33);
    window.Layout(6, true);
    EXPECT_EQ(grid.ColumnWidth(kName), 70);
}

TEST_F(PortfolioWindow, header_clicks_toggle_the_sort_and_remember_it_over_a_redisplay)
{
    storeMarket();
    VIEW_frmPortfolio& window = loadInFullWindow();
    modPortfolio::PORTFOLIO_Display("Growth");
    Grid& grid = window.lstPV();
    const auto symbols = [&] {
        QStringList texts;
        for (int row = 1; row <= grid.Rows(); ++row)
            texts << grid.CellText(row, kSymbol);
        return texts;
    };
    const QStringList displayed = symbols();
    // OLD is missing because no units of it are left.
    ASSERT_EQ(displayed, (QStringList{"BHP", "NEWCO", "XJO"}));
    // Reads the grid's sort key anew at each call, since every header click may replace it.
    const auto sortKey = [&] { return grid.SortObject().keys().at(0); };

    // The first click sorts ascending, which is the order already displayed. Only the second
    // click, descending, shows that sorting takes place.
    emit grid.ColumnClick(kSymbol);
    EXPECT_EQ(symbols(), displayed);
    emit grid.ColumnClick(kSymbol);
    EXPECT_EQ(symbols(), (QStringList{"XJO", "NEWCO", "BHP"}));
    EXPECT_EQ(sortKey().type, platform::grid::SortType::TextNoCase);
    // A different column starts ascending, although the symbol column was last sorted descending.
    emit grid.ColumnClick(3); // Last Update sorts as a date
    EXPECT_EQ(sortKey().type, platform::grid::SortType::Date);
    EXPECT_EQ(sortKey().order, platform::grid::SortOrder::Ascending);

    // After a redisplay the rows are in the display's order again, and the
    // column sorted last sorts opposite to its last sort.
    modPortfolio::PORTFOLIO_Display("Growth");
    EXPECT_EQ(symbols(), displayed);
    // The redisplay restores the rows but not the window's memory of the sort: column 3 was last
    // ascending, so this click gives descending.
    emit grid.ColumnClick(3);
    EXPECT_EQ(sortKey().order, platform::grid::SortOrder::Descending);
    EXPECT_EQ(window.holdingsSort().HoldingsSortColumn, 3);
}

TEST_F(PortfolioWindow, double_clicks_and_mouse_up_open_the_symbols_windows)
{
    storeMarket();
    VIEW_frmPortfolio& window = loadInFullWindow();
    modPortfolio::PORTFOLIO_Display("Growth");
    Grid& grid = window.lstPV();
    const int bhp = rowOf(grid, "BHP");

    // The signal names a valid row, yet the handler does nothing until a row is selected.
    emit grid.DblClick(bhp, kNotes); // no selected row: nothing
    emit grid.MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(calls.isEmpty());

    grid.setSelectedRow(bhp);
    // The icon in the alerts cell decides what opens: 23 leads to section 4 of the wizard, 21 to
    // the alerts window. The notes column opens section 5, and an ordinary column such as 4 opens
    // the information window.
    grid.setCellIcon(bhp, kAlerts, 23);
    emit grid.DblClick(bhp, kAlerts);
    grid.setCellIcon(bhp, kAlerts, 21);
    emit grid.DblClick(bhp, kAlerts);
    emit grid.DblClick(bhp, kNotes);
    emit grid.DblClick(bhp, 4);
    emit grid.MouseUp(1, 0, 0, 0);
    EXPECT_EQ(calls, (QStringList{"wizard BHP at 4", "alerts BHP", "wizard BHP at 5", "info 'BHP'", "toolbar BHP"}));
}

TEST_F(PortfolioWindow, selecting_a_holding_shows_the_buttons_of_its_kind)
{
    storeMarket();
    VIEW_frmPortfolio& window = loadInFullWindow();
    modPortfolio::PORTFOLIO_Display("Growth");
    Grid& grid = window.lstPV();

    grid.setSelectedRow(rowOf(grid, "BHP"));
    // Kept as the reference for a share, so the later checks compare against it instead of a fixed
    // list of buttons.
    const QStringList shareButtons = actionButtonsShown();
    EXPECT_TRUE(shareButtons.contains("picBuy") && shareButtons.contains("picDividend")) << shareButtons.join(u' ').toStdString();
    // The buttons follow the pane when it is laid out again.
    window.Layout(0, false);
    EXPECT_EQ(actionButtonsShown(), shareButtons);
    EXPECT_EQ(control<QWidget>("picBuy").y(), control<QWidget>("picAlerts").y());

    grid.setSelectedRow(rowOf(grid, "XJO")); // an index offers no action
    EXPECT_TRUE(actionButtonsShown().isEmpty());

    // Going back to BHP puts the buttons on show again, so that the next check can tell that
    // answering Yes leaves them there.
    grid.setSelectedRow(rowOf(grid, "BHP"));
    {
        // The answer is prepared before the row is selected, because the question is asked from
        // within the selection.
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Yes);
        grid.setSelectedRow(rowOf(grid, "NEWCO"));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, "No information exists on this stock, would you like to add some now?");
        EXPECT_EQ(script.shown()[0].title, "No Information");
        EXPECT_EQ(script.shown()[0].type, CD_frmMsgbox::YesNo);
    }
    EXPECT_EQ(calls, QStringList{"wizard NEWCO at 0"});
    EXPECT_EQ(actionButtonsShown(), shareButtons) << "Yes keeps the buttons";
    // The wizard stores NEWCO as an index while its row is selected: the buttons follow.
    writeInfo(builders::info("NEWCO", 4, 0));
    callHook(windowHooks().informationStored, QStringLiteral("BHP"));
    EXPECT_EQ(actionButtonsShown(), shareButtons) << "not the selected holding";
    callHook(windowHooks().informationStored, QStringLiteral("NEWCO"));
    EXPECT_TRUE(actionButtonsShown().isEmpty());
    // Removing the file makes NEWCO a symbol without information again. The test stops if that
    // fails, as no question would be asked below.
    ASSERT_TRUE(QFile::remove(core().InfoPath + "_NEWCO.vdi"));
    {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::No);
        // NEWCO's row is still selected, so the handler is called directly instead of selecting
        // the row again.
        window.lstPV_SelectionChange(rowOf(grid, "NEWCO"), 1);
    }
    EXPECT_TRUE(actionButtonsShown().isEmpty());
}

TEST_F(PortfolioWindow, buttons_reach_their_windows_with_the_selected_symbol)
{
    storeMarket();
    VIEW_frmPortfolio& window = loadInFullWindow();
    modPortfolio::PORTFOLIO_Display("Growth");
    Grid& grid = window.lstPV();
    // Listed in the order in which the expected calls appear below.
    const char* holdingButtons[] = {"picBuy", "picSell", "picExercise", "picOBalance",
                                    "picDividend", "picInstalment", "picContribute"};
    for (const char* button : holdingButtons)
        click(button);
    EXPECT_TRUE(calls.isEmpty()) << "no selected holding";

    grid.setSelectedRow(rowOf(grid, "BHP"));
    // The trailing blank tells apart who trims: buy receives 'BHP', while sell, exercise and
    // balance receive the cell's text as it is. The row is looked up before the text changes;
    // afterwards rowOf would no longer find "BHP".
    grid.setCellText(rowOf(grid, "BHP"), kSymbol, QStringLiteral("BHP "));
    for (const char* button : holdingButtons)
        click(button);
    click("picColumnControl");
    click("picPortfolioDetails");
    click("picPortfolioNotes");
    EXPECT_EQ(calls, (QStringList{"buy 1 'BHP'", "sell 'BHP '", "exercise 'BHP '", "balance 'BHP '", "menu dividend",
                                  "menu instalment", "menu contribution", "columns lstPV", "details", "notes"}));
    EXPECT_EQ(control<QWidget>("picInstalment").toolTip(), "add installment to selected symbol");
    EXPECT_EQ(control<QWidget>("picOBalance").toolTip(), "update the outstanding balance of the selected symbol");

    calls.clear();
    ModalScript script;
    // Answers are used in the order given: the first click is declined and opens nothing, the
    // second is accepted.
    script.answerMessageBox(CD_frmMsgbox::No).answerMessageBox(CD_frmMsgbox::Yes);
    click("picModifyHoldings");
    EXPECT_TRUE(calls.isEmpty());
    click("picModifyHoldings");
    EXPECT_EQ(calls, QStringList{"modify holdings"});
    EXPECT_EQ(script.shown()[0].title, "Caution");
    EXPECT_EQ(script.shown()[0].text,
              "Please note, the modify holdings feature of Vendrel is designed to be used ONLY when you have made a "
              "mistake tracking your portfolio that cant otherwise be rectified. Do you wish to continue?");
}

TEST_F(PortfolioWindow, history_double_clicks_fold_a_section_or_open_a_transaction)
{
    storeMarket();
    VIEW_frmPortfolio& window = loadInFullWindow();
    modPortfolio::PORTFOLIO_Display("Growth"); // history by symbol, all holdings, cash shown
    Grid& history = window.lstTransHistory();
    // Rows count from 1, so 0 stands for not found, and the assertions after the loop rely on
    // that.
    int heading = 0, sold = 0, cash = 0;
    for (int row = 1; row <= history.Rows(); ++row) {
        // Column 2 holds the key: holding and transaction number joined by a dash, or a single
        // number for a cash transaction. The indent tells the rows apart, 4 for a section heading
        // and 16 for a cash transaction here.
        const QString key = history.CellText(row, 2);
        if (history.CellIndent(row, 1) == 4 && heading == 0)
            heading = row;
        else if (key == "3-2")
            sold = row;
        else if (key == "2" && history.CellIndent(row, 1) == 16)
            cash = row;
    }
    ASSERT_NE(heading, 0);
    ASSERT_NE(sold, 0);
    ASSERT_NE(cash, 0);

    history.setSelectedRow(heading);
    // Only a change of the icon is checked, not its number. The row below the heading shows
    // whether the section is folded.
    const int icon = history.CellIcon(heading, 1);
    emit history.DblClick(heading, 1);
    EXPECT_NE(history.CellIcon(heading, 1), icon);
    EXPECT_FALSE(history.RowVisible(heading + 1));
    emit history.DblClick(heading, 1);
    EXPECT_TRUE(history.RowVisible(heading + 1));

    // The heading is still the selected row, so these openings go by the row in the signal. A cash
    // transaction passes its number with 0 as the second value.
    emit history.DblClick(sold, 1);
    emit history.DblClick(cash, 1);
    EXPECT_EQ(calls, (QStringList{"transaction 3, 2", "transaction 2, 0"}));

    // A key past the 16-bit numbers (a file read with more than a portfolio
    // holds) opens nothing, never the details of another transaction.
    for (const char* key : {"65539-2", "3-65538", "65538"}) {
        history.setCellText(sold, 2, QString::fromLatin1(key));
        emit history.DblClick(sold, 1);
    }
    // The count is still that of the two openings above, so none of the three keys added a call.
    EXPECT_EQ(calls.size(), 2) << calls.join(", ").toStdString();
}

TEST_F(PortfolioWindow, choice_handlers_redraw_only_after_the_splash_and_the_chart_view_shows_the_errors)
{
    storeMarket();
    // A holding without prices: the performance chart cannot draw it.
    portfolios().PortfolioList[1].Holdings.push_back(builders::holding("YYY", 10, 1.0));
    VIEW_frmPortfolio& window = loadInFullWindow();
    core().SplashDisplayed = true; // the display's own error list waits
    modPortfolio::PORTFOLIO_Display("Growth");
    core().SplashDisplayed = false;
    Grid& history = window.lstTransHistory();
    // The row count with cash transactions shown, against which both steps below are compared.
    const int rows = history.Rows();

    core().SplashDisplayed = true;
    // The box changes while the splash flag is up, so the history keeps its rows. The new state
    // takes effect at the next redraw, which the change of view below causes.
    control<QCheckBox>("chkShowCashTransactions").setChecked(false);
    EXPECT_EQ(history.Rows(), rows);
    core().SplashDisplayed = false;
    control<QComboBox>("cmbTransView").setCurrentIndex(0);
    EXPECT_LT(history.Rows(), rows) << "without the cash transactions";

    // NEWCO has no prices: the chart's data error is shown after a change of
    // the chart view, not after a change of the mode.
    ModalScript script;
    // Prepared before the choices change, since the error list opens from within the handler and
    // has to be closed there.
    script.closeExceptionList();
    control<QComboBox>("cmbPortfolioChartMode").setCurrentIndex(0);
    EXPECT_TRUE(script.shown().empty());
    control<QComboBox>("cmbPortfolioChartView").setCurrentIndex(0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].box, platform::ui::ModalBox::ExceptionList);
    EXPECT_THAT(window.PP().model().headerText().toStdString(), ::testing::HasSubstr("Missing Data: "));

    // The pointer over the chart reads out the day.
    emit window.PP().mouseMove(0, 0, 200, 100);
    EXPECT_THAT(window.PP().model().headerText().toStdString(), ::testing::StartsWith("*"));
}

} // namespace
} // namespace VIEW_frmPortfolio_test
