// The current market: its folders, its priority watch lists and its name.
#include "vd/core/modMain.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation_folders.h"
#include "vd/core/modSettings.h"
#include "vd/core/seams_context.h"
#include "vd/core/setting_checks.h"
#include "vd/core/window_hooks.h"

#include <algorithm>

namespace vd {

WindowHooks& windowHooks() { return seams().Hooks; }

namespace modMain {

QString marketCodeRefusal(const QString& code)
{
    return GuardedFolder::nameRefusal(code.trimmed());
}

bool setMarketPaths(const QString& code)
{
    // The code becomes a folder name in every market folder: the name that
    // was checked, trimmed as the market list compares codes, so that no
    // white space or control character at its ends reaches a path.
    const QString name = code.trimmed();
    if (!marketCodeRefusal(name).isEmpty())
        return false;
    using namespace folders;
    auto& c = core();
    c.WebContentPath = marketPathOf(kWebContent, name);
    c.SectorsFile = sectorsFileOf(name);
    c.WatchListPath = marketPathOf(kWatchLists, name);
    c.PriceDataPath = marketPathOf(kPriceData, name);
    c.IncomingPath = marketPathOf(kIncoming, name);
    c.ProcessedPath = marketPathOf(kIncoming, name, kProcessed);
    c.ExcludedPath = marketPathOf(kIncoming, name, kExcluded);
    c.InfoPath = marketPathOf(kInfo, name);
    c.PortfolioPath = marketPathOf(kPortfolioData, name);
    c.FilterSetPath = marketPathOf(kFilterSets, name);
    c.ChartSetPath = marketPathOf(kChartSets, name);
    return true;
}

QString sectorsFileOf(const QString& code)
{
    return folders::marketPathOf(folders::kSectors, code.trimmed()) + QStringLiteral("Sectors.vds");
}

bool isListedMarket(const QString& code)
{
    const auto& list = core().MarketList;
    const QString wanted = code.trimmed();
    return marketCodeRefusal(wanted).isEmpty()
           && std::any_of(list.begin() + std::min<qsizetype>(1, list.size()), list.end(),
                          [&](const MarketRecord& market) { return market.Code.trimmed() == wanted; });
}

QString defaultMarket()
{
    const QString asx = QStringLiteral("ASX");
    const auto& list = core().MarketList;
    const auto usable = std::find_if(list.begin() + std::min<qsizetype>(1, list.size()), list.end(),
                                     [](const MarketRecord& market) { return marketCodeRefusal(market.Code).isEmpty(); });
    if (usable == list.end() || isListedMarket(asx))
        return asx;
    return usable->Code.trimmed();
}

bool marketCodeAllowed(const QString& code)
{
    const QString trimmed = code.trimmed();
    if (!marketCodeRefusal(trimmed).isEmpty())
        return false;
    if (core().MarketList.size() > 1)
        return isListedMarket(trimmed);
    return setting_checks::nameAllowed(trimmed, kMarketCodeWidth);
}

void LoadMarket(QString& code)
{
    guarded("modMain", "LoadMarket", [&] {
        // An empty code, or one that names no folder of its own, makes the
        // default market current.
        if (code.isEmpty() || !setMarketPaths(code)) {
            code = defaultMarket();
            setMarketPaths(code);
        }
        auto& settings = modSettings::record();
        settings.UserSettings.General.Market = code;
        // A name no watch list can have (too long, a control character, not
        // a text) names no list: it is refused with one message, as the
        // other settings are.
        modSettings::readSymbolPriority();

        auto& c = core();
        for (qsizetype i = 1; i < c.MarketList.size(); ++i) {
            if (c.MarketList[i].Code.trimmed() == code.trimmed()) {
                c.MarketName = c.MarketList[i].Name.trimmed();
                callHook(windowHooks().showMarketName, c.MarketName);
            }
        }
    });
}

} // namespace modMain
} // namespace vd
