#include "vd/html_views/installed_desktop_sources.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/modModules.h"
#include "vd/core/modSettings.h"
#include "vd/html_views/clsNotifications.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/modAlerts.h"
#include "vd/portfolio/placeholder_services.h"
#include "vd/reports/placeholder_services.h"

namespace vd::html_views {

QDate InstalledDesktopSources::today()
{
    return dateFromOle(currentDateTime());
}

QList<DesktopPortfolio> InstalledDesktopSources::portfolios()
{
    QList<DesktopPortfolio> list;
    const auto entries = portfolio_placeholder::portfolioList();
    for (int i = 0; i < entries.size(); ++i) {
        DesktopPortfolio portfolio{entries.at(i).Name, entries.at(i).Cash,
                                   portfolio_placeholder::Determine_CurrentValue(i), {}};
        for (const auto& holding : entries.at(i).Holdings)
            portfolio.Holdings.push_back({holding.Symbol, holding.Quantity});
        list.push_back(portfolio);
    }
    return list;
}

AlertFlags InstalledDesktopSources::alertFlags(const QString& symbol)
{
    const CompanyInfoRecord info = modStockData::READ_Info(symbol);
    return {info.AlertActive, info.HasAlerts};
}

std::optional<QList<FavouriteEntry>> InstalledDesktopSources::quickLinks()
{
    return readFavouriteFile(core().UrlPath + QStringLiteral("Quick Links.vdu"));
}

QStringList InstalledDesktopSources::moduleNames()
{
    QStringList names;
    const auto& table = modModules::ModuleTable();
    for (std::size_t i = 1; i < table.size(); ++i)
        names.push_back(table[i].Name);
    return names;
}

QStringList InstalledDesktopSources::prioritySymbols()
{
    return modAlerts::configuredPrioritySymbols().mid(1);
}

QStringList InstalledDesktopSources::reportNames()
{
    QStringList names;
    for (const auto& report : modReports::ReportRegistry())
        names.push_back(report.Name);
    return names;
}

QString InstalledDesktopSources::notificationRows()
{
    clsNotifications* notifications = desktopNotifications();
    return notifications ? notifications->ReturnHTML() : QString();
}

} // namespace vd::html_views
