#include "vd/market_watch/modAlerts.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modSettings.h"
#include "vd/core/name_tags.h"
#include "vd/core/record_codec.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/portfolio/portfolio_context.h"

#include <QSet>

namespace vd::modAlerts {

namespace {

// Names that the settings hold for an unused slot.
bool isUnusedName(const QString& name)
{
    return name == QString(30, QChar(u'\0')) || name == QString(30, QLatin1Char(' '));
}

} // namespace

QStringList prioritySymbols(const PortfolioListType& portfolioList, bool includeCurrent, bool includePrior,
                            const QStringList& watchLists)
{
    return guarded("modAlerts", "PRIORITY_SYMBOL", [&] {
        QStringList collected;
        for (std::size_t a = 1; a < portfolioList.size(); ++a) {
            for (std::size_t k = 1; k < portfolioList[a].Holdings.size(); ++k) {
                const HoldingEntry& holding = portfolioList[a].Holdings[k];
                if ((includeCurrent && holding.Quantity > 0) || (includePrior && holding.Quantity == 0))
                    collected.append(holding.Symbol.text());
            }
        }
        for (qsizetype i = 1; i < watchLists.size(); ++i) {
            const QString& name = watchLists[i];
            if (isUnusedName(name))
                continue;
            QString listName = trimBlanks(name);
            const QString file = inFolder(core().WatchListPath, modMain::tagName(listName) + QStringLiteral(".vdl"));
            if (!modFileManip::FileExists(file))
                continue;
            modMarketWatch::WATCHLIST_LOAD(listName);
            collected.append(modMarketWatch::WATCHLIST_RETURNARRAY().mid(1));
        }
        QStringList result{QString()};
        QSet<QString> seen;
        for (const QString& item : collected) {
            const QString symbol = trimmedField(item);
            if (!seen.contains(symbol)) {
                seen.insert(symbol);
                result.append(symbol);
            }
        }
        return result;
    });
}

QStringList PRIORITY_SYMBOL(bool includeCurrent, bool includePrior, const QStringList& watchLists)
{
    return prioritySymbols(portfolios().PortfolioList, includeCurrent, includePrior, watchLists);
}

QStringList configuredPrioritySymbols()
{
    const auto& priority = modSettings::record().UserSettings.SymbolPriority;
    QStringList watchLists{QString()};
    for (const QString& name : priority.SymbolPriority) {
        if (!name.isEmpty()) // a slot never configured
            watchLists << name;
    }
    return PRIORITY_SYMBOL(priority.IncludeCurrentHoldings, priority.IncludePriorHoldings, watchLists);
}

} // namespace vd::modAlerts
