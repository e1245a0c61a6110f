// modMenu.MENU_Dispatch: the one place where a menu choice becomes an action.
// The owner is the first word of the owner tag; captions are compared
// exactly, fixed rows first, so a stored thing named like a fixed row cannot
// be reached from the menu. Errors go back to the caller.
#include "vd/shell/modMenu.h"

#include "platform/browser/web_browser.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "vd/charting_window/chart_design_operations.h"
#include "vd/charting_window/chart_sets.h"
#include "vd/charting/modCharting.h"
#include "vd/charting_window/CHARTING_frmManageChartSets.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/modMain.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/security_info_forms/modListView_info.h"
#include "vd/shell/startup.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/html_views/modBrowser.h"
#include "vd/market_data_forms/CD_frmDataProcessor.h"
#include "vd/market_data_upkeep/CD_frmInformationManager.h"
#include "vd/market_data_upkeep/CD_frmIntelligentManualDataEntry.h"
#include "vd/market_data_upkeep/CD_frmQuickAdd.h"
#include "vd/market_watch_forms/MARKET_frmManageWatchLists.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/market_watch_forms/modMarketWatch_screening.h"
#include "vd/market_watch_forms/CD_frmAlerts.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddIssue.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddRemoveCash.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmBuy.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmCashDividend.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmInstalment.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmInstalmentFinal.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmReinvestDividend.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmTransferCash.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmManagePortfolios.h"
#include "vd/portfolio_view/VIEW_frmPortfolio.h"
#include "vd/reports/modReports.h"
#include "vd/shell/CD_frmBackup.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/modMain_interface.h"
#include "vd/ui_common/CD_frmInfo.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/main_view.h"

#include <QLineEdit>

#include <array>
#include <map>

namespace vd::modMenu {
namespace {

// Sections that openWizard can ask for; each value goes unchanged into the
// StockInformationRequest.
constexpr int kManualDataSection = 3;
constexpr int kAlertsSection = 4;
constexpr int kWizardMenuSection = 0;
constexpr int kEmptySlotIcon = 1;

// Reads the toolbar's text box at the moment of the action, not when the menu opened. The result
// is empty when nothing was typed, and callers pass it on without testing for that.
QString typedSymbol() { return TOOLBAR_frmTop::instance().txtWebLookup().text().trimmed(); }

// Asks for the stock information window through a hook, for the typed symbol. The symbol is read
// again here, so it is whatever the box holds after any question has been answered.
void openWizard(int section)
{
    callHook(windowHooks().openStockInformation, StockInformationRequest{typedSymbol(), section});
}

// Opens a watch list by its shown name; the market watch takes the file-name form.
void viewWatchList(QString name) { modMarketWatch::VIEW_WatchList(name); }

// Shared by the chart and watch-list choices when the typed symbol has no data. Only Yes counts as
// consent; any other answer leaves things as they are.
bool askAddDataManually()
{
    return CD_frmMsgbox::VD_Msgbox(
               QStringLiteral("You do not appear to have data on this symbol, would you like to add some manually?"),
               CD_frmMsgbox::YesNo, QStringLiteral("Chart Error"))
        == CD_frmMsgbox::Yes;
}

// Runs the action of the first row whose caption is `item`; false when none is.
using Actions = std::vector<std::pair<const char*, std::function<void()>>>;
// Dispatchers whose menus also hold stored names use a false result to treat the caption as such a
// name. The others ignore the result, so an unknown caption does nothing there. Errors thrown by
// an action pass through to the caller.
bool runFixed(const Actions& actions, const QString& item)
{
    for (const auto& [caption, action] : actions) {
        if (item == QLatin1String(caption)) {
            action();
            return true;
        }
    }
    return false;
}

// Panes 0 to 3 are the four charts and 4 is the price pane of the oscillator view. Rows go from
// the bottom up until the count reaches zero, so an empty list is left untouched.
void emptyDesignList(int pane)
{
    platform::grid::Grid& list = VIEW_frmCharting::instance().D(pane);
    while (list.Rows() > 0)
        list.RemoveRow(list.Rows());
}

// Clears the chart and its design list together, so the list does not go on naming items the chart
// has lost. Panes count from 0 while the menu counts from 1: "Clear: Chart 3" is pane 2.
void clearPane(int pane)
{
    modCharting::cChart_Clear(static_cast<std::int16_t>(pane), 0, false);
    emptyDesignList(pane);
}

// Slots count from 0 and grid rows from 1, so slot 3 is shown in row 4. The rows are overwritten
// rather than removed, which keeps the four-row list intact. Callers run OSCILLATOR_ModifyControls
// afterwards, once for all four slots.
void freeOscillatorSlots()
{
    platform::grid::Grid& slotList = VIEW_frmCharting::instance().OscBtmDgn();
    for (int slot = 0; slot < 4; ++slot) {
        modOscillators::OSCILLATOR_Delete(static_cast<std::int16_t>(slot));
        slotList.CellDetails(slot + 1, 1, QStringLiteral("<Empty Slot>"), 0x40020, kEmptySlotIcon);
        slotList.CellDetails(slot + 1, 2, QString());
    }
}

// The flag is reset with the pane, because it says whether the oscillator view holds price items
// and would otherwise outlive them. The caller still has to run OSCILLATOR_ModifyControls.
void clearOscillatorPricePane()
{
    modCharting::cChart_Clear(4, 0, false);
    emptyDesignList(4);
    chartItems().OscViewHasPriceItems = false;
}

void clearAll()
{
    VIEW_frmCharting& view = VIEW_frmCharting::instance();
    for (int pane = 0; pane < 4; ++pane) {
        clearPane(pane);
        // The side controls and the axis maximum and minimum controls are hidden for each of the
        // four panes, along with the content they belong to.
        view.picCControlLeft(pane).hide();
        view.picCControlRight(pane).hide();
        view.picCYAxisMaxCtrl(pane).hide();
        view.picCYAxisMinCtrl(pane).hide();
    }
    emptyDesignList(4);
    chartItems().OscViewHasPriceItems = false;
    freeOscillatorSlots();
    // Runs once at the end, when the price flag and all four slots are in their final state.
    modOscillators::OSCILLATOR_ModifyControls();
}

// Modes follow the menu: 0 none, 1 normal, 2 reverse, 3 clear. The button's picture and the stored
// mode change together, and the mode is stored before SWITCH_ButtonOne is called.
void setZoom(int mode, const char* picture)
{
    TOOLBAR_frmTop& toolbar = TOOLBAR_frmTop::instance();
    TOOLBAR_frmTop::showPicture(toolbar.picButtonOne(), QString::fromLatin1(picture));
    charting().ChartZoomMode = static_cast<std::int16_t>(mode);
    toolbar.SWITCH_ButtonOne();
}

// Sets the mode and the pictures but does not update the charts; dispatchButtonTwo does that
// afterwards through cChart_ChangeLabels.
void setLabels(int mode, const char* picture, bool zoomOff)
{
    TOOLBAR_frmTop& toolbar = TOOLBAR_frmTop::instance();
    charting().ChartLabelMode = static_cast<std::int16_t>(mode);
    // Choosing a label mode ends zooming, so the zoom mode and the first button's picture are
    // reset as a pair; changing just one would leave the button showing a mode that is not in
    // force. "Labels: None" passes false and leaves the zoom alone.
    if (zoomOff) {
        charting().ChartZoomMode = 0;
        TOOLBAR_frmTop::showPicture(toolbar.picButtonOne(), QStringLiteral("CHARTING_NOZOOM"));
    }
    TOOLBAR_frmTop::showPicture(toolbar.picButtonTwo(), QString::fromLatin1(picture));
}

void dispatchModules(const QString& item)
{
    const Actions fixed = {
        {"Intelligent Manual Data Entry", [] { CD_frmIntelligentManualDataEntry::Invoke(); }},
        {"Information Manager", [] { CD_frmInformationManager::instance().Show(); }},
        {"Data Processor", [] { CD_frmDataProcessor::instance().Invoke(false); }},
        {"Backup Wizard", [] { CD_frmBackup::instance().Show(); }},
    };
    // A caption that is not one of the four tools is taken as the name of a module, as modulesRows
    // lists them after the fixed rows.
    if (!runFixed(fixed, item))
        modModules::MODULES_LoadByName(item);
}

void dispatchReports(const QString& item)
{
    reports::ReportObject* report = modReports::findReport(item);
    // A report that is not found, or whose REPORT_Invoke returns false, leaves the current view in
    // place. That is why the report runs before the switch to the web view.
    if (report == nullptr || !report->REPORT_Invoke())
        return;
    modMain::Switch_View(Web);
    // Each report is shown from the same path, so the history entry added below names the page and
    // not the particular report.
    const QString page = core().HtmlPath + QStringLiteral("Report.html");
    VIEW_frmWeb::instance().Browser().Navigate(page);
    VIEW_frmWeb::instance().addToHistory(page);
}

void dispatchMarket(const QString& item)
{
    // Takes the text before the first colon, undoing the caption made by marketsRows: "ABC: Some
    // Market" gives "ABC". The market still in the settings goes along as the first argument.
    const QString code = UTIL_modString::GetToken(item, QLatin1Char(':'), 1);
    modMain::SaveMarket(modSettings::record().UserSettings.General.Market.trimmed(), true, code);
}

void dispatchChartLayout(const QString& item)
{
    // A caption's position is the layout number, so "Quad Chart" gives Layout(3). Inserting or
    // reordering captions here would silently change the layout each row selects.
    static const std::array<const char*, 5> captions = {"Single Chart", "Double Chart", "Triple Chart", "Quad Chart",
                                                        "Oscillator Chart"};
    for (std::size_t style = 0; style < captions.size(); ++style) {
        if (item == QLatin1String(captions[style]))
            VIEW_frmCharting::loaded().Layout(static_cast<std::int16_t>(style));
    }
}

void dispatchChartSets(const QString& item)
{
    const Actions fixed = {
        {"Manage Chart Sets", [] { CHARTING_frmManageChartSets::instance().Show(); }},
        {"Save Current Setup", modCharting::cChart_SaveFile},
    };
    if (!runFixed(fixed, item)) {
        // The loader gets a string of its own, leaving the chosen caption untouched.
        QString name = item;
        modCharting::cChart_LoadFile(name);
    }
}

// Serves both the clear and the zoom menu, since both open from this button. The table can hold
// both sets because their captions never coincide.
void dispatchButtonOne(const QString& item)
{
    const Actions fixed = {
        {"Clear: All", clearAll},
        {"Clear: Chart 1", [] { clearPane(0); }},
        {"Clear: Chart 2", [] { clearPane(1); }},
        {"Clear: Chart 3", [] { clearPane(2); }},
        {"Clear: Chart 4", [] { clearPane(3); }},
        {"Clear: Oscillator Chart (Top)",
         [] {
             // Leaves the oscillator slots alone, just as the "(Bottom)" row leaves the price pane
             // alone. Both end with OSCILLATOR_ModifyControls, after the clearing is done.
             clearOscillatorPricePane();
             modOscillators::OSCILLATOR_ModifyControls();
         }},
        {"Clear: Oscillator Charts (Bottom)",
         [] {
             freeOscillatorSlots();
             modOscillators::OSCILLATOR_ModifyControls();
         }},
        {"Zoom: None", [] { setZoom(0, "CHARTING_NOZOOM"); }},
        {"Zoom: Normal", [] { setZoom(1, "CHARTING_ZOOM"); }},
        {"Zoom: Reverse", [] { setZoom(2, "CHARTING_REVERSEZOOM"); }},
        {"Zoom: Clear", [] { setZoom(3, "CHARTING_CLEARZOOM"); }},
    };
    runFixed(fixed, item);
}

void dispatchButtonTwo(const QString& item)
{
    const Actions fixed = {
        {"Labels: None", [] { setLabels(0, "CHARTING_NOLABEL", false); }},
        {"Labels: Single", [] { setLabels(1, "CHARTING_LABEL", true); }},
        {"Labels: Multiple", [] { setLabels(2, "CHARTING_LABELANDLINE", true); }},
        {"Labels: Clear Persistent", [] { setLabels(3, "CHARTING_CLEARPERSISTENT", true); }},
    };
    runFixed(fixed, item);
    // Comes after the action because setLabels has only stored the new mode. It runs even when no
    // caption matched, in which case the mode is unchanged.
    modCharting::cChart_ChangeLabels();
}

void dispatchPortfolioList(const QString& item)
{
    const Actions fixed = {
        {"Manage Portfolios", [] { PORTFOLIO_frmManagePortfolios::Invoke(0); }},
    };
    // Any caption but the fixed one is a portfolio name, in the trimmed form portfoliosRows put on
    // the menu.
    if (!runFixed(fixed, item))
        modPortfolio::PORTFOLIO_Display(item);
}

void dispatchPortfolioLayout(const QString& item)
{
    // As with the chart layouts, position is the style number: "Holdings List" is 0, "Holdings /
    // Performance" 4 and "Overview" 8. The captions are all different, so at most one comparison
    // succeeds although the loop runs to the end.
    static const std::array<const char*, 9> captions = {"Holdings List",
                                                        "Performance Chart",
                                                        "Transaction History",
                                                        "Composition Chart",
                                                        "Holdings / Performance",
                                                        "Holdings / Transactions",
                                                        "Holdings / Transactions / Performance",
                                                        "Holdings / Composition / Performance",
                                                        "Overview"};
    for (std::size_t style = 0; style < captions.size(); ++style) {
        if (item == QLatin1String(captions[style]))
            VIEW_frmPortfolio::instance().Layout(static_cast<std::int16_t>(style), false);
    }
}

void dispatchTransactions(const QString& item)
{
    const Actions fixed = {
        {"Buy",
         [] {
             // The purchase starts on the current portfolio with no symbol filled in.
             PORTFOLIO_frmBuy::Invoke(portfolios().CurrentPortfolio, QString());
         }},
        {"Add", [] { PORTFOLIO_frmAddIssue::Invoke(); }},
        {"Cash - Add", [] { PORTFOLIO_frmAddRemoveCash::InptBox(2); }},
        {"Cash - Transfer", [] { PORTFOLIO_frmTransferCash::Invoke(); }},
        {"Cash - Remove", [] { PORTFOLIO_frmAddRemoveCash::InptBox(3); }},
    };
    runFixed(fixed, item);
}

// The dividend, instalment and contribution choices act on the selected
// holding; with none selected there is nothing to open.
void dispatchHolding(const QString& item)
{
    platform::grid::Grid& holdings = VIEW_frmPortfolio::instance().lstPV();
    const int row = holdings.SelectedRow();
    // The selected row is checked against 1 and the row count before the cell is read, so no
    // selection or an outdated one gives an empty symbol. An empty or blank symbol ends the call
    // without a message.
    const QString symbol = row >= 1 && row <= holdings.Rows() ? holdings.CellText(row, 1) : QString();
    if (symbol.trimmed().isEmpty())
        return;
    // Built anew on each call because the actions refer to the local symbol. Making the table
    // static, as with the caption arrays, would leave it pointing at a string that no longer
    // exists.
    const Actions fixed = {
        {"Dividend: Cash", [&] { PORTFOLIO_frmCashDividend::Invoke(symbol); }},
        {"Dividend: Reinvest", [&] { PORTFOLIO_frmReinvestDividend::Invoke(symbol); }},
        {"Instalment: Interim", [&] { PORTFOLIO_frmInstalment::Invoke(symbol, false); }},
        {"Instalment: Final", [&] { PORTFOLIO_frmInstalmentFinal::Invoke(symbol, false); }},
        {"Contribution: Interim", [&] { PORTFOLIO_frmInstalment::Invoke(symbol, true); }},
        {"Contribution: Final", [&] { PORTFOLIO_frmInstalmentFinal::Invoke(symbol, true); }},
    };
    runFixed(fixed, item);
}

// The caption is the entry's trimmed name from webLookupRows, and the typed symbol goes with it.
void dispatchWebLookup(const QString& item) { modBrowser::AccessWebContent(item, typedSymbol()); }

void dispatchQuickAccess(const QString& item)
{
    const Actions fixed = {
        {"View Price Chart",
         [] {
             const QString symbol = typedSymbol();
             // The message is prepared beforehand so that ReadableDataExists can name the chart
             // that was not drawn. The offer to add data follows only when it returns false.
             if (modMain::ReadableDataExists(symbol,
                                             QStringLiteral("The chart of %1 was not drawn.").arg(symbol.trimmed()))) {
                 modCharting::cChart_DisplaySinglePriceChart(symbol);
                 // Called after the price chart is displayed, for pane 0, the first chart.
                 modIndicators::INDICATOR_FixYAxes(0, true);
             } else if (askAddDataManually()) {
                 openWizard(kManualDataSection);
             }
         }},
        {"Buy Equity", [] { CD_frmQuickAdd::instance().Invoke(typedSymbol(), 1); }},
        {"Add to Watch List",
         [] {
             const QString symbol = typedSymbol();
             if (modMain::DataExists(symbol))
                 CD_frmQuickAdd::instance().Invoke(symbol, 0);
             else if (askAddDataManually())
                 openWizard(kManualDataSection);
         }},
        {"View/Edit Alerts",
         [] {
             const QString symbol = typedSymbol();
             // With no stored information for the symbol, the wizard opens at its alerts section
             // straight away, without the question asked for missing data.
             if (modMain::InfoExists(symbol))
                 CD_frmAlerts::Invoke(symbol);
             else
                 openWizard(kAlertsSection);
         }},
        {"View/Edit Information", [] { openWizard(kWizardMenuSection); }},
        {"View Quick Information", [] { CD_frmInfo::Invoke(typedSymbol(), &modListView::LISTVIEW_PopulateWithInfo); }},
    };
    runFixed(fixed, item);
}

void dispatchWatchLists(const QString& item)
{
    const Actions fixed = {
        {"Manage Watch Lists", [] { MARKET_frmManageWatchLists::instance().Show(); }},
        {"Save Displayed Equities", [] { modMarketWatch::WATCHLIST_SAVECURRENTEQUITIESASLIST(); }},
        {"View All", [] { viewWatchList(QStringLiteral("ALL")); }},
        {"View Active Alerts", [] { viewWatchList(QStringLiteral("ACTIVE ALERTS")); }},
        {"View Alerts", [] { viewWatchList(QStringLiteral("ALERTS")); }},
        {"View Notes", [] { viewWatchList(QStringLiteral("NOTES")); }},
    };
    // Any other caption is the shown name of a stored list.
    if (!runFixed(fixed, item))
        viewWatchList(item.trimmed());
}

} // namespace

// Finds the dispatcher for the owner and runs it once. An owner that is not in the table is
// ignored without a message, so a button that gains a menu needs an entry here under its exact
// object name.
void MENU_Dispatch(const QString& owner, const QString& item)
{
    using Dispatcher = void (*)(const QString&);
    // The count must equal the number of entries. Too small does not compile; too large leaves
    // spare entries with a null name and a null function, which an empty owner tag could match.
    // The three holding buttons share one dispatcher because their captions differ.
    static const std::array<std::pair<const char*, Dispatcher>, 16> owners = {{
        {"lblModules", dispatchModules},
        {"lblReports", dispatchReports},
        {"lblMarket", dispatchMarket},
        {"lblLayout", dispatchChartLayout},
        {"lblViewManager", dispatchChartSets},
        {"picButtonOne", dispatchButtonOne},
        {"picButtonTwo", dispatchButtonTwo},
        {"lblPortfolioList", dispatchPortfolioList},
        {"lblPortfolioLayout", dispatchPortfolioLayout},
        {"lblTransactions", dispatchTransactions},
        {"picDividend", dispatchHolding},
        {"picInstalment", dispatchHolding},
        {"picContribute", dispatchHolding},
        {"lblWebLookup", dispatchWebLookup},
        {"lblQuickAccess", dispatchQuickAccess},
        {"lblList", dispatchWatchLists},
    }};
    // Drops the control-array index: "lblMarket 0" gives "lblMarket". A tag without a blank is
    // used whole, and members of one control array reach the same dispatcher.
    const QString name = owner.section(QLatin1Char(' '), 0, 0);
    for (const auto& [ownerName, dispatch] : owners) {
        if (name == QLatin1String(ownerName)) {
            dispatch(item);
            return;
        }
    }
}

} // namespace vd::modMenu
