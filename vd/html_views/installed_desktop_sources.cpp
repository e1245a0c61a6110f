/*
 * Answers the desktop page's questions from the program's subsystems, asking them again at each
 * call and keeping no copy of its own. Several of the source lists are counted from 1, so their
 * element 0 is skipped before they are handed on. What the page gets are lists and values of its
 * own, not references into the program's tables.
 */
#include "vd/html_views/installed_desktop_sources.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modSettings.h"
#include "vd/core/record_codec.h"
#include "vd/core/unusable_place.h"
#include "vd/html_views/clsNotifications.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/modAlerts.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/reports/modReports.h"

namespace vd::html_views {

QDate InstalledDesktopSources::today()
{
    return dateFromOle(currentDateTime());
}

QList<DesktopPortfolio> InstalledDesktopSources::portfolios()
{
    QList<DesktopPortfolio> list;
    const PortfolioListType& entries = vd::portfolios().PortfolioList;
    // The index is also the portfolio number passed to Determine_CurrentValue, so it must stay the
    // table's own. A table of size 4 gives portfolios 1 to 3; an empty one gives none.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const PortfolioEntry& entry = entries[i];
        DesktopPortfolio portfolio{entry.Name.text(), currencyToDouble(entry.CashBalance),
                                   modPortfolio::Determine_CurrentValue(static_cast<std::int32_t>(i)), {}};
        // Holdings skip element 0 as well: a vector of size 1 means a portfolio without holdings.
        for (std::size_t k = 1; k < entry.Holdings.size(); ++k)
            portfolio.Holdings.push_back({entry.Holdings[k].Symbol.text(), entry.Holdings[k].Quantity});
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
    // The page is drawn again and again: a file it cannot read is told once
    // and the page goes on without its links.
    try {
        // Only UnusablePlace is caught below; another exception passes on to the caller. A file
        // that is read but holds no links gives an empty list, which differs from nothing.
        return readFavouriteFile(core().UrlPath + QStringLiteral("Quick Links.vdu"));
    } catch (const UnusablePlace& place) {
        tellUnusablePlaceOnce(place);
        return std::nullopt;
    }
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
    // mid(1) drops element 0 and gives an empty list when nothing follows it.
    return modAlerts::configuredPrioritySymbols().mid(1);
}

QStringList InstalledDesktopSources::reportNames()
{
    QStringList names;
    // Unlike the module table, the registry is taken from its first element.
    for (const ReportEntry& report : ReportRegistry())
        names.push_back(report.ReportName);
    return names;
}

QString InstalledDesktopSources::notificationRows()
{
    clsNotifications* notifications = desktopNotifications();
    return notifications ? notifications->ReturnHTML() : QString();
}

} // namespace vd::html_views
