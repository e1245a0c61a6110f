/*
 * Turns a clicked desktop address into a kind and an argument, then picks the action for it.
 * readDesktopLink only takes the text apart; dispatchDesktopLink acts through the
 * DesktopLinkActions it is given and leaves tool names to openModule.
 */
#include "vd/html_views/desktop_link.h"

#include <QStringList>

namespace vd::html_views {
namespace {

constexpr int kPortfolioView = 1;
constexpr int kWebView = 4;

void openModule(const QString& name, DesktopLinkActions& actions)
{
    if (name == QLatin1String("Intelligent Manual Data Entry"))
        actions.openManualDataEntry();
    else if (name == QLatin1String("Information Manager"))
        actions.showInformationManager();
    else if (name == QLatin1String("Data Processor"))
        actions.runDataProcessor();
    else if (name == QLatin1String("Backup Wizard"))
        actions.showBackup();
    else
        actions.loadModule(name);
}

} // namespace

std::optional<DesktopLink> readDesktopLink(const QString& url)
{
    // For page#VD_MODULE|||Data%20Processor the second section splits into VD_MODULE and
    // Data%20Processor, and the latter becomes Data Processor. An empty argument after the bars
    // still makes a link, as split keeps empty pieces.
    const QStringList sections = url.split(QLatin1Char('#'));
    if (sections.size() < 2)
        return std::nullopt;
    const QStringList pieces = sections.at(1).split(QStringLiteral("|||"));
    if (pieces.size() < 2)
        return std::nullopt;
    QString argument = pieces.at(1);
    argument.replace(QStringLiteral("%20"), QStringLiteral(" "));
    return DesktopLink{pieces.at(0), argument};
}

void dispatchDesktopLink(const DesktopLink& link, DesktopLinkActions& actions)
{
    const QString argument = link.Argument.trimmed();
    if (link.Kind == QLatin1String("VD_PORTFOLIO")) {
        actions.switchView(kPortfolioView);
        // A portfolio already on display is not displayed again; only the view changes.
        if (actions.currentPortfolioName().trimmed() != argument)
            actions.displayPortfolio(link.Argument);
    } else if (link.Kind == QLatin1String("VD_ALERT")) {
        if (actions.infoExists(argument))
            actions.openAlerts(argument);
        else
            actions.openWizardAtAlerts(argument);
    } else if (link.Kind == QLatin1String("VD_MODULE")) {
        openModule(link.Argument, actions);
    } else if (link.Kind == QLatin1String("VD_LINK")) {
        actions.switchView(kWebView);
        actions.navigateWebView(argument, true);
    } else if (link.Kind == QLatin1String("VD_REPORT")) {
        // The view changes only after the report has written its page, so a failed run leaves the
        // current view in place.
        if (actions.runReport(argument)) {
            actions.switchView(kWebView);
            actions.navigateWebView(actions.reportPage().trimmed(), false);
        }
    }
}

} // namespace vd::html_views
