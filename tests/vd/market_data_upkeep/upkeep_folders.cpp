/*
 * Puts information, price, watch-list and chart-set files into a test's data folders and reads
 * them back, so that a test can run code on the files and compare what is left. Writers and
 * readers build the same paths under ASX, so a change of folder or file name has to be made in
 * both. The window fixture builds on the folder fixture and keeps a tray form loaded around each
 * test. Setup runs from the base class outwards and teardown in reverse.
 */
#include "tests/vd/market_data_upkeep/upkeep_folders.h"

#include "platform/grid/grid.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "vd/charting/ChartSetRecord.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>


using namespace vd;

void UpkeepFolders::SetUp()
{
    MarketDialog::SetUp();
    core().ChartSetPath = path("Data/Chart Sets/ASX/");
    // mkpath makes missing parent folders too and succeeds when the folder is already there.
    QDir().mkpath(core().ChartSetPath);
    marketWatch().reset();
}

void UpkeepFolders::TearDown()
{
    marketWatch().reset();
    MarketDialog::TearDown();
}

void UpkeepFolders::storeInfo(const QString& symbol, const QString& name) const
{
    CompanyInfoRecord record;
    record.Symbol.assign(symbol);
    record.Name.assign(name);
    // The sector is 7 whatever the symbol; fields not set here keep the record's defaults.
    record.Sector = 7;
    writeFile("Data/Info/ASX/_" + symbol + ".vdi", encodeCompanyInfoRecord(record));
}

void UpkeepFolders::storePrices(const QString& symbol) const
{
    // The temporary byte array from toLatin1 lives until the end of this full expression, so its
    // pointer stays valid for the whole call.
    writePrices(symbol, {realBar(QDate(2003, 1, 6), 1.5f, 1.4f, symbol.toLatin1().constData())});
}

CompanyInfoRecord UpkeepFolders::readInfo(const QString& symbol) const
{
    return decodeCompanyInfoRecord(readFile("Data/Info/ASX/_" + symbol + ".vdi"));
}

bool UpkeepFolders::hasInfo(const QString& symbol) const
{
    return QFile::exists(path("Data/Info/ASX/_" + symbol + ".vdi"));
}

bool UpkeepFolders::hasPrices(const QString& symbol) const
{
    return QFile::exists(priceFile(symbol));
}

void UpkeepFolders::writeWatchList(const QString& fileName, const QStringList& symbols) const
{
    std::vector<WatchListRecord> records(static_cast<std::size_t>(symbols.size()));
    for (qsizetype k = 0; k < symbols.size(); ++k)
        records[static_cast<std::size_t>(k)].assign(symbols[k]);
    writeFile("Data/Watch Lists/ASX/" + fileName, modMarketWatch::encodeWatchList(records));
}

QStringList UpkeepFolders::readWatchList(const QString& fileName) const
{
    QStringList symbols;
    for (const WatchListRecord& record : modMarketWatch::decodeWatchList(readFile("Data/Watch Lists/ASX/" + fileName)))
        symbols.append(record.trimmed());
    return symbols;
}

void UpkeepFolders::writeChartSet(const QString& fileName, const QStringList& itemTexts) const
{
    std::vector<ChartSetRecord> records;
    for (const QString& text : itemTexts) {
        // A fresh record for each text, so no field carries over from the one before.
        ChartSetRecord record;
        record.LayoutStyle = 1;
        record.ColourIndex = 2;
        record.Pane = 0;
        record.ItemText.assign(text);
        records.push_back(record);
    }
    writeFile("Data/Chart Sets/ASX/" + fileName, encodeChartSet(records));
}

QStringList UpkeepFolders::readChartSet(const QString& fileName) const
{
    QStringList texts;
    for (const ChartSetRecord& record : decodeChartSet(readFile("Data/Chart Sets/ASX/" + fileName)))
        texts.append(record.ItemText.trimmed());
    return texts;
}

void UpkeepWindows::SetUp()
{
    UpkeepFolders::SetUp();
    m_tray = std::make_unique<platform::ui::Form>(QStringLiteral("CD_frmSystray"), platform::ui::Form::Placement::Window);
    m_tray->Load();
}

void UpkeepWindows::TearDown()
{
    // Unload goes through the pointer, so it has to come before the reset; both precede the base
    // teardown.
    m_tray->Unload();
    m_tray.reset();
    UpkeepFolders::TearDown();
}

QStringList UpkeepWindows::columnTexts(const platform::grid::Grid& grid, int column)
{
    QStringList texts;
    // Grid rows count from 1 and the list from 0: the text of row 1 lands at index 0, and a grid
    // of no rows gives an empty list.
    for (int row = 1; row <= grid.Rows(); ++row)
        texts.append(grid.CellText(row, column));
    return texts;
}

std::vector<int> UpkeepWindows::columnIcons(const platform::grid::Grid& grid, int column)
{
    std::vector<int> icons;
    for (int row = 1; row <= grid.Rows(); ++row)
        icons.push_back(grid.CellIcon(row, column));
    return icons;
}
