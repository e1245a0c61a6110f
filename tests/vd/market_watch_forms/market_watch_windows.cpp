/*
 * Adds the settings folder, column tables and sector list to the base fixture's set-up. The sector
 * list and column tables are shared state, so they are cleared before the base tears down and do
 * not reach the next test. The store helpers write files for the code under test to read, while
 * entry() builds a list entry in memory only.
 */
#include "tests/vd/market_watch_forms/market_watch_windows.h"

#include "vd/core/core_context.h"
#include "vd/market_data/modSectors.h"
#include "vd/ui_common/modListView.h"

#include <QDir>

using namespace vd;

void MarketWatchWindows::SetUp()
{
    UpkeepWindows::SetUp();
    core().SettingsPath = path("Data/Settings/");
    QDir().mkpath(core().SettingsPath);
    modListView::LISTVIEW_Startup();
    auto stored = [](const char* name) { return QString::fromLatin1(name).leftJustified(100); };
    SectorList() = {SectorListEntry{},
                    SectorListEntry{stored("Materials"), {QString(), stored("Mining"), stored("Steel")}},
                    SectorListEntry{stored("Financials"), {QString(), stored("Banks")}}};
}

void MarketWatchWindows::TearDown()
{
    SectorList().clear();
    modListView::columnTables().reset();
    UpkeepWindows::TearDown();
}

void MarketWatchWindows::storePrice(const QString& symbol, float close, float change) const
{
    // The first bar closes at close minus change, so both bars agree: 5.5 with 0.25 gives 5.25,
    // then 5.5.
    writePrices(symbol, {bar(kMon6, close - change, close - change, 0, 500), bar(kTue7, close, close, change, 1000)});
}

void MarketWatchWindows::storeRecord(const CompanyInfoRecord& record) const
{
    writeFile("Data/Info/ASX/_" + record.Symbol.trimmed() + ".vdi", encodeCompanyInfoRecord(record));
}

MarketListEntry MarketWatchWindows::entry(const QString& symbol, float close, float change, std::int16_t excluded)
{
    MarketListEntry e;
    e.Price.Symbol.assign(symbol);
    e.Price.Date = toOleDate(kTue7);
    e.Price.Close = close;
    e.Price.Open = close;
    e.Price.High = close;
    e.Price.Low = close;
    e.Price.Change = change;
    e.Price.Volume = 1000;
    e.Excluded = excluded;
    return e;
}
