/*
 * Carries out the desktop page's links by handing each one to the part of the program that does
 * the work; the class keeps no state. Most parts are called directly, while the view switch and
 * the stock-information wizard go through window hooks and the backup wizard through its form
 * name.
 */
#include "vd/html_views/installed_link_actions.h"

#include "vd/core/core_context.h"
#include "vd/core/modMain.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/window_hooks.h"
#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "platform/browser/web_browser.h"
#include "vd/html_views/VIEW_frmWeb.h"
#include "vd/market_data_forms/CD_frmDataProcessor.h"
#include "vd/market_data_upkeep/CD_frmInformationManager.h"
#include "vd/market_data_upkeep/CD_frmIntelligentManualDataEntry.h"
#include "vd/market_watch_forms/CD_frmAlerts.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/reports/modReports.h"

namespace vd::html_views {

void InstalledLinkActions::switchView(int view)
{
    callHook(windowHooks().switchView, view);
}

QString InstalledLinkActions::currentPortfolioName()
{
    return modPortfolio::currentPortfolioName();
}

void InstalledLinkActions::displayPortfolio(const QString& name)
{
    modPortfolio::PORTFOLIO_Display(name);
}

bool InstalledLinkActions::infoExists(const QString& symbol)
{
    return modMain::InfoExists(symbol);
}

void InstalledLinkActions::openAlerts(const QString& symbol)
{
    CD_frmAlerts::Invoke(symbol);
}

void InstalledLinkActions::openWizardAtAlerts(const QString& symbol)
{
    constexpr int kAlertsSection = 4;
    // The symbol and the section travel in one request, so whoever answers the hook can open the
    // wizard at the alerts at once.
    callHook(windowHooks().openStockInformation, StockInformationRequest{symbol, kAlertsSection});
}

void InstalledLinkActions::openManualDataEntry()
{
    CD_frmIntelligentManualDataEntry::Invoke();
}

void InstalledLinkActions::showInformationManager()
{
    CD_frmInformationManager::instance().Show();
}

void InstalledLinkActions::runDataProcessor()
{
    CD_frmDataProcessor::instance().Invoke(false);
}

void InstalledLinkActions::showBackup()
{
    // The backup wizard belongs to the shell, above this view: it is reached
    // by its name, which the shell registers.
    platform::ui::formInstance(QStringLiteral("CD_frmBackup"))->Show();
}

void InstalledLinkActions::loadModule(const QString& displayName)
{
    modModules::MODULES_LoadByName(displayName);
}

void InstalledLinkActions::navigateWebView(const QString& address, bool remember)
{
    // One reference serves both steps, so the page shown and the history entry belong to the same
    // web view. The address is added only when `remember` is set, and as it was passed in, not as
    // the browser may have resolved it.
    VIEW_frmWeb& web = VIEW_frmWeb::instance();
    web.Browser().Navigate(address);
    if (remember)
        web.addToHistory(address);
}

bool InstalledLinkActions::runReport(const QString& name)
{
    // An unknown name gives a null report and so false, without invoking anything. The caller
    // cannot tell that from a report whose own REPORT_Invoke returned false.
    reports::ReportObject* report = modReports::findReport(name);
    return report && report->REPORT_Invoke();
}

QString InstalledLinkActions::reportPage()
{
    // Only builds the path; whether the page exists is not checked here.
    return core().HtmlPath + QStringLiteral("Report.html");
}

} // namespace vd::html_views
