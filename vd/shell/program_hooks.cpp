/*
 * Fills the shared WindowHooks table with functions of the shell, the views and the dialogs, so
 * that code below them can call up without including them. Each helper sets different members, so
 * their order among themselves does not matter. The lambdas capture nothing and fetch their form
 * when they are called, which means that installing the hooks opens no window.
 */
#include "vd/shell/program_hooks.h"

#include "platform/browser/web_browser.h"
#include "platform/ui/clickable_label.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting_window/chart_design_operations.h"
#include "vd/charting/charting_context.h"
#include "vd/core/window_hooks.h"
#include "vd/html_views/HELP_frmQuickReference.h"
#include "vd/html_views/VIEW_frmDesktop.h"
#include "vd/html_views/modHelp.h"
#include "vd/market_watch_forms/modAlerts_program.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/security_info_forms/CD_frmEquityLookup.h"
#include "vd/security_info_forms/CD_frmStockInfoWizard.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/interface_forms.h"
#include "vd/shell/modKeyboard.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/modMenu.h"
#include "vd/shell/startup.h"

#include <QLineEdit>

namespace vd::shell {

namespace {

void installNavigationHooks(WindowHooks& hooks)
{
    // Functions are assigned directly where their signature suits the hook; a lambda stands in
    // where a form must be fetched or arguments rearranged.
    hooks.switchView = &modMain::Switch_View;
    hooks.hideProgram = &modMain::VD_Hide;
    hooks.showHelp = &modHelp::INVOKE_Help;
    hooks.registerInterfaceForms = &registerInterfaceForms;
    hooks.toggleQuickReference = &modMain::Toggle_QuickRef;
    hooks.keyboardShortcutsEnabled = &modKeyboard::KEYBOARD_Status;
    hooks.returnButtonShown = [](bool shown) { TOOLBAR_frmTop::instance().showReturnButton(shown); };
}

void installDataChangedHooks(WindowHooks& hooks)
{
    hooks.portfolioOnDisplay = &modPortfolio::portfolioOnDisplay;
    hooks.saveAllData = &modMain::Save_Data;
    hooks.refreshDesktop = &html_views::refreshDesktop;
    hooks.checkAlerts = &modAlerts::ALERTS_Check;
    hooks.checkAllAlerts = &modAlerts::ALERTS_CheckAll;
    hooks.updateMarketRow = &modMarketWatch::SMARTUPDATE_MarketList;
}

void installFormOpeningHooks(WindowHooks& hooks)
{
    hooks.openStockInformation = [](const StockInformationRequest& request) {
        // Each pointer is preceded by a flag telling whether it is set. A request with a grid and
        // no form passes true, the grid, false, null, so a caller leaves a pointer null when
        // nothing is to be refreshed.
        CD_frmStockInfoWizard::Invoke(request.symbol, request.section, request.refreshedGrid != nullptr,
                                      request.refreshedGrid, request.refreshedForm != nullptr,
                                      request.refreshedForm);
    };
    hooks.lookupSymbol = [](QLineEdit& box) { CD_frmEquityLookup::Invoke_Lookup(box); };
}

// ---- Chart window ----
// The top toolbar's buttons for the charting view in display mode (the zoom
// mode's picture) or design mode.
void showChartingModeOnToolbar(bool inChartMode)
{
    // The toolbar is changed in place, so both modes must set whatever the other one changed:
    // tooltips, strip, switch picture, the second button's visibility and the first button's
    // picture.
    TOOLBAR_frmTop& toolbar = TOOLBAR_frmTop::instance();
    platform::ui::ClickableLabel& one = toolbar.picButtonOne();
    platform::ui::ClickableLabel& two = toolbar.picButtonTwo();
    platform::ui::ClickableLabel& viewSwitch = toolbar.picChartViewSwitch();
    one.setToolTip(inChartMode ? QStringLiteral("zoom menu") : QStringLiteral("clear menu"));
    two.setToolTip(inChartMode ? QStringLiteral("label menu") : QStringLiteral("NA"));
    viewSwitch.setToolTip(inChartMode ? QStringLiteral("go to design mode") : QStringLiteral("go to display mode"));
    constexpr int kChartingView = 2;
    TOOLBAR_frmTop::showStripPicture(toolbar.picToolBar(kChartingView), inChartMode
                                                                            ? QStringLiteral("CHARTING_TOOLBARDISPLAY")
                                                                            : QStringLiteral("CHARTING_TOOLBARDESIGN"));
    TOOLBAR_frmTop::showPicture(viewSwitch,
                                inChartMode ? QStringLiteral("CHARTING_VIEWCHART") : QStringLiteral("CHARTING_VIEWDESIGN"));
    // The second button has no use in design mode, so its "NA" tooltip belongs to a hidden button.
    two.setVisible(inChartMode);
    // Design mode ends here; the zoom mode matters to the first button in display mode alone.
    if (!inChartMode) {
        TOOLBAR_frmTop::showPicture(one, QStringLiteral("CHARTING_CLEAR"));
        return;
    }
    // Indexed by ChartZoomMode, so the order is fixed: 0 shows CHARTING_NOZOOM and 3 shows
    // CHARTING_CLEARZOOM.
    static const std::array<QString, 4> zoomPictures{
        QStringLiteral("CHARTING_NOZOOM"), QStringLiteral("CHARTING_ZOOM"), QStringLiteral("CHARTING_REVERSEZOOM"),
        QStringLiteral("CHARTING_CLEARZOOM")};
    // Read at the moment of the call, so a new zoom mode must be stored before the hook runs for
    // the picture to follow it.
    const std::int16_t zoom = charting().ChartZoomMode;
    // Guards the cast: -1 would become a huge index and at() would throw. A mode outside 0 to 3
    // leaves the picture as it was.
    if (zoom >= 0 && zoom <= 3)
        TOOLBAR_frmTop::showPicture(one, zoomPictures.at(static_cast<std::size_t>(zoom)));
}

void installChartWindowHooks(WindowHooks& hooks)
{
    // The return type is spelled out because a deduced one would drop the reference and try to
    // return a copy.
    hooks.loadedChartSurface = []() -> ChartSurface& { return VIEW_frmCharting::loaded(); };
    hooks.chartModeChanged = &showChartingModeOnToolbar;
    hooks.topToolbarHeight = [] { return TOOLBAR_frmTop::instance().Height(); };
    hooks.showQuickReference = [](const QString& path) {
        HELP_frmQuickReference& pane = HELP_frmQuickReference::instance();
        // Loads the pane before its QuickRef is sent to the path, so navigation meets a form whose
        // loading has been requested.
        pane.Load();
        pane.QuickRef().Navigate(path);
    };
    // A redraw request is carried out by REMOVE_ChartData; the second argument is fixed at 0 and
    // callers of the hook cannot choose it.
    hooks.redrawSymbolCharts = [](const QString& symbol) { modCharting::REMOVE_ChartData(symbol, 0); };
}

// ---- Forms of the views and dialogs ----
void installViewAndDialogHooks(WindowHooks& hooks)
{
    hooks.showLookupText = [](const QString& text) { TOOLBAR_frmTop::instance().txtWebLookup().setText(text); };
    hooks.showDividendMenu = &modMenu::MENU_Dividend;
    hooks.showInstalmentMenu = &modMenu::MENU_Instalment;
    hooks.showContributionMenu = &modMenu::MENU_Contribution;
}

} // namespace

void installProgramHooks()
{
    // Must be a reference: the helpers write into the shared table, and a copy would be lost on
    // return. Members not assigned by them keep what they held.
    WindowHooks& hooks = windowHooks();
    installNavigationHooks(hooks);
    installDataChangedHooks(hooks);
    installFormOpeningHooks(hooks);
    installChartWindowHooks(hooks);
    installViewAndDialogHooks(hooks);
}

} // namespace vd::shell
