/*
 * Builds and takes down the state the market-view tests share, and turns plain symbols, closes and
 * changes into files and market-list entries, and grid cells back into lists. SetUp lays its state
 * over that of MarketDialog; TearDown removes it in reverse, with the base last. Watch lists and
 * information records pass through the program's own encoders, so a test reads and writes the
 * program's record form.
 */
#include "tests/vd/market_watch/market_watch_windows.h"

#include "platform/grid/grid.h"
#include "vd/core/core_context.h"
#include "vd/market_data/modSectors.h"
#include "vd/ui_common/modListView.h"

#include <QDir>

using namespace vd;

void MarketWatchWindows::SetUp()
{
    MarketDialog::SetUp();
    marketWatch().reset();
    core().SettingsPath = path("Data/Settings/");
    QDir().mkpath(core().SettingsPath);
    modListView::LISTVIEW_Startup();
    // Names are stored blank-padded to 100 characters, so a cell expected to read "Materials" also
    // shows that the padding was trimmed.
    auto stored = [](const char* name) { return QString::fromLatin1(name).leftJustified(100); };
    // Slot 0 of the sectors and of each sub-sector list is an empty placeholder. Numbers count
    // from 1: sector 1 with sub-sector 1 is Materials, Mining, and 0 shows as no sector.
    SectorList() = {SectorListEntry{},
                    SectorListEntry{stored("Materials"), {QString(), stored("Mining"), stored("Steel")}},
                    SectorListEntry{stored("Financials"), {QString(), stored("Banks")}}};
    m_tray = std::make_unique<platform::ui::Form>(QStringLiteral("CD_frmSystray"), platform::ui::Form::Placement::Window);
    m_tray->Load();
}

void MarketWatchWindows::TearDown()
{
    m_tray->Unload();
    m_tray.reset();
    SectorList().clear();
    modListView::columnTables().reset();
    marketWatch().reset();
    MarketDialog::TearDown();
}

void MarketWatchWindows::storePrice(const QString& symbol, float close, float change) const
{
    // The earlier bar closes at close - change, so the stored change agrees with both closes:
    // close 6 with change -0.5 gives 6.5, then 6.
    writePrices(symbol, {bar(kMon6, close - change, close - change, 0, 500), bar(kTue7, close, close, change, 1000)});
}

void MarketWatchWindows::storeInfo(const CompanyInfoRecord& record) const
{
    writeFile("Data/Info/ASX/_" + record.Symbol.trimmed() + ".vdi", encodeCompanyInfoRecord(record));
}

void MarketWatchWindows::writeWatchList(const QString& fileName, const QStringList& symbols) const
{
    std::vector<WatchListRecord> records(static_cast<std::size_t>(symbols.size()));
    for (qsizetype k = 0; k < symbols.size(); ++k)
        records[static_cast<std::size_t>(k)].assign(symbols[k]);
    writeFile("Data/Watch Lists/ASX/" + fileName, modMarketWatch::encodeWatchList(records));
}

QStringList MarketWatchWindows::readWatchList(const QString& fileName) const
{
    QStringList symbols;
    for (const WatchListRecord& record : modMarketWatch::decodeWatchList(readFile("Data/Watch Lists/ASX/" + fileName)))
        symbols.append(record.trimmed());
    return symbols;
}

MarketListEntry MarketWatchWindows::entry(const QString& symbol, float close, float change, std::int16_t excluded)
{
    MarketListEntry e;
    e.Price.Symbol.assign(symbol);
    e.Price.Date = toOleDate(kTue7);
    e.Price.Close = close;
    // Open, high and low follow the close, so an entry with close 0 has no price in any field.
    e.Price.Open = close;
    e.Price.High = close;
    e.Price.Low = close;
    e.Price.Change = change;
    e.Price.Volume = 1000;
    e.Excluded = excluded;
    return e;
}

QStringList MarketWatchWindows::columnTexts(const platform::grid::Grid& grid, int column)
{
    QStringList texts;
    // Rows count from 1, so Rows() is itself the last row; an empty grid gives an empty list.
    for (int row = 1; row <= grid.Rows(); ++row)
        texts.append(grid.CellText(row, column));
    return texts;
}

std::vector<int> MarketWatchWindows::columnIcons(const platform::grid::Grid& grid, int column)
{
    std::vector<int> icons;
    for (int row = 1; row <= grid.Rows(); ++row)
        icons.push_back(grid.CellIcon(row, column));
    return icons;
}
