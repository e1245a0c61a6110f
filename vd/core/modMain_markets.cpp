// The current market: its folders, its priority watch lists and its name.
#include "vd/core/modMain.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation.h"
#include "vd/core/modRegistry.h"
#include "vd/core/modSettings.h"
#include "vd/core/seams_context.h"
#include "vd/core/window_hooks.h"

namespace vd {

WindowHooks& windowHooks() { return seams().Hooks; }

namespace modMain {

void setMarketPaths(const QString& code)
{
    auto& c = core();
    const QString data = installationFolder() + QStringLiteral("/Data/");
    const auto folder = [&](const char* name) { return data + QLatin1String(name) + code + QLatin1Char('/'); };
    c.WebContentPath = folder("Web Content/");
    c.SectorsFile = data + QStringLiteral("Sectors/") + code + QStringLiteral("/Sectors.vds");
    c.WatchListPath = folder("Watch Lists/");
    c.PriceDataPath = folder("Price Data/");
    c.IncomingPath = folder("Incoming/");
    c.ExcludedPath = folder("Incoming/") + QStringLiteral("Excluded/");
    c.InfoPath = folder("Info/");
    c.PortfolioPath = folder("Portfolio Data/");
    c.FilterSetPath = folder("Filter Sets/");
    c.ChartSetPath = folder("Chart Sets/");
}

namespace {
QString readPriorityName(const QString& code, int index)
{
    const auto value = modRegistry::RegistryGetKeyValue(platform::registry::HKEY_LOCAL_MACHINE,
                                                        modSettings::symbolPriorityKeyPath(code),
                                                        modSettings::symbolPriorityValueName(index));
    try {
        return value.toText();
    } catch (const modRegistry::ValueConversionError&) {
        return {}; // a value that is not text names no list
    }
}
} // namespace

void LoadMarket(QString& code)
{
    guarded("modMain", "LoadMarket", [&] {
        if (code.isEmpty())
            code = QStringLiteral("ASX");
        auto& settings = modSettings::record();
        settings.UserSettings.General.Market = code;
        setMarketPaths(code);
        for (int i = 0; i < 10; ++i)
            settings.UserSettings.SymbolPriority.SymbolPriority[i] = readPriorityName(code, i);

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
