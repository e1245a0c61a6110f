// Scenes of the market view and the watch-list windows: the view with a
// filled grid showing every icon of its rows and a red change, the editor
// with a list, and the manager with a few lists.
#include "tests/tools/render_registry.h"

#include "platform/grid/grid.h"
#include "platform/ui/main_window.h"
#include "vd/core/core_context.h"
#include "vd/core/ole_date.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_watch_forms/MARKET_frmEditWatchList.h"
#include "vd/market_watch_forms/MARKET_frmManageWatchLists.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/ui_common/modListView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

using namespace vd;

// One symbol of the scene: its latest bar and what its information holds.
struct SceneSymbol {
    const char* symbol;
    const char* name;
    // The change is measured from the open: sceneEntries takes it off the close to get the opening
    // price.
    float close, change;
    // Sector and subSector are positions in the SectorList filled by sceneMarket. 0 lands on the
    // empty entry, and 2 with 1 on Financials and Banks.
    std::int16_t primary, secondary, sector, subSector;
    std::int16_t alertActive, hasAlerts;
    const char* note; // null: none
};

// The rows differ on purpose in type, sector, alert flags and note. NAB has a note of blanks only,
// which is not the same as the null of CBA, and its change is exactly zero; CBA's change is less
// than one cent.
const SceneSymbol kSymbols[] = {
    {"BHP", "BHP Billiton Limited", 17.45f, 0.32f, 0, 0, 1, 1, -1, -1, "Results in August"},
    {"CBA", "Commonwealth Bank of Australia", 31.2f, -0.005f, 0, 0, 2, 1, 0, -1, nullptr},
    {"NAB", "National Australia Bank", 29.85f, 0, 0, 1, 2, 1, 0, 0, "   "},
    {"XJO", "S&P/ASX 200", 3032.1f, -12.4f, 4, 0, 0, 0, 0, 0, nullptr},
    {"RIO", "Rio Tinto Limited", 36.9f, 0.85f, 0, 0, 1, 0, 0, 0, nullptr},
    {"WBCO", "Westpac Options", 0.41f, -0.02f, 1, 0, 2, 1, 0, -1, nullptr},
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The destructor closes the file. If it can't be opened the data is dropped without a message,
    // so the folder must exist beforehand.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void writeList(const QString& fileName, const QStringList& symbols)
{
    // One record for each symbol, in the given order. An empty list gives no records but still a
    // file, so the list exists by name.
    std::vector<WatchListRecord> records(std::size_t(symbols.size()));
    for (qsizetype k = 0; k < symbols.size(); ++k)
        records[std::size_t(k)].assign(symbols[k]);
    writeFile(core().WatchListPath + fileName, modMarketWatch::encodeWatchList(records));
}

// A market's folders with the scene's symbols, sectors and watch lists, made once.
void sceneMarket()
{
    // The folder and the flag below are static, so the first scene to run fills the folder and the
    // others use it as it stands until the program ends.
    static const QTemporaryDir folder;
    static const bool filled = [] {
        // Pinned before anything is shown, so numbers and dates don't follow the settings of the
        // machine that draws the picture.
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        core().InfoPath = folder.path() + QStringLiteral("/Info/");
        core().PriceDataPath = folder.path() + QStringLiteral("/Prices/");
        core().WatchListPath = folder.path() + QStringLiteral("/Watch Lists/");
        core().SettingsPath = folder.path() + QStringLiteral("/Settings/");
        // Opening a file for writing does not create its directory, so all four are made before
        // writeFile is used.
        for (const QString& path : {core().InfoPath, core().PriceDataPath, core().WatchListPath, core().SettingsPath})
            QDir().mkpath(path);
        modListView::LISTVIEW_Startup();
        // The first sector and the first sub-sector of each are empty, which makes the real ones
        // count from 1 as the symbol table does. BHP with 1 and 1 is Materials, Metals & Mining.
        SectorList() = {SectorListEntry{},
                        SectorListEntry{QStringLiteral("Materials"), {QString(), QStringLiteral("Metals & Mining")}},
                        SectorListEntry{QStringLiteral("Financials"), {QString(), QStringLiteral("Banks")}}};
        for (const SceneSymbol& s : kSymbols) {
            CompanyInfoRecord info;
            info.Symbol.assign(QString::fromLatin1(s.symbol));
            info.Name.assign(QString::fromLatin1(s.name));
            info.PrimaryType = s.primary;
            info.SecondaryType = s.secondary;
            info.Sector = s.sector;
            info.SubSector = s.subSector;
            info.AlertActive = s.alertActive;
            info.HasAlerts = s.hasAlerts;
            // With a null note the field keeps what a new record holds; the blank note of NAB is
            // assigned as it is.
            if (s.note)
                info.Note.assign(QString::fromLatin1(s.note));
            // The file name is built from the symbol, for example _BHP.vdi.
            writeFile(core().InfoPath + QStringLiteral("_%1.vdi").arg(QLatin1String(s.symbol)),
                      encodeCompanyInfoRecord(info));
        }
        writeList(QStringLiteral("Banks.vdl"), {"ANZ", "CBA", "NAB", "WBC", "BOQ", "BEN"});
        writeList(QStringLiteral("Miners.vdl"), {"BHP", "RIO"});
        // The percent signs go into the file names unchanged, because writeList appends the name
        // and does no substitution on it.
        writeList(QStringLiteral("Tech%L stocks.vdl"), {"CSL", "XRO"});
        writeList(QStringLiteral("Resources %A1.vdl"), {});
        return true;
    }();
    (void)filled;
}

std::vector<MarketListEntry> sceneEntries()
{
    std::vector<MarketListEntry> entries;
    for (const SceneSymbol& s : kSymbols) {
        MarketListEntry entry;
        // These entries come from the same table as the information files, so each row of the grid
        // has a file with its name, type and alerts.
        entry.Price.Symbol.assign(QString::fromLatin1(s.symbol));
        entry.Price.Date = toOleDate(QDate(2003, 1, 7));
        entry.Price.Close = s.close;
        // For BHP the close of 17.45 and the change of 0.32 give an open of 17.13.
        entry.Price.Open = s.close - s.change;
        entry.Price.High = s.close + 0.1f;
        entry.Price.Low = s.close - s.change - 0.05f;
        entry.Price.Change = s.change;
        // The size is read before the entry is added, so the first volume is 1,250,000 and the
        // second 1,263,579.
        entry.Price.Volume = 1250000 + 13579 * int(entries.size());
        entries.push_back(entry);
    }
    return entries;
}

} // namespace

VD_RENDERABLE("VIEW_frmMarket")
{
    sceneMarket();
    // The view lives in the main window; the scene keeps a picture of it.
    return vd_tools::mainViewPicture([]() -> QWidget& {
        VIEW_frmMarket& view = VIEW_frmMarket::instance();
        // Only the caption is set here; no list of this name is among the saved ones, and the rows
        // come from sceneEntries.
        view.findChild<QLabel*>(QStringLiteral("lblCurrentWatchList"))->setText(QStringLiteral("ASX Top Picks"));
        // The list has to be replaced before Filter_DisplayCurrent fills the grid, and the row is
        // selected after that, when it exists.
        marketWatch().marketList = sceneEntries();
        modMarketWatch::Filter_DisplayCurrent();
        view.lstMarket().setSelectedRow(2);
        return view;
    });
}

VD_RENDERABLE("MARKET_frmEditWatchList")
{
    sceneMarket();
    // The name is given without its extension. It refers to the file of six symbols written by
    // sceneMarket, which must have run.
    auto* editor = MARKET_frmEditWatchList::Edit_WatchList(QStringLiteral("Banks"));
    // The controls are found by object name. findChild returns null for a name or type that
    // doesn't match, so renaming a control in the form means changing it here too.
    editor->findChild<platform::grid::Grid*>(QStringLiteral("lstEquities"))->setSelectedRow(3);
    editor->findChild<QLineEdit*>(QStringLiteral("txtSymbol"))->setText(QStringLiteral("mqg"));
    return editor;
}

VD_RENDERABLE("MARKET_frmManageWatchLists")
{
    sceneMarket();
    auto* manager = new MARKET_frmManageWatchLists;
    // Shown before the selection is made, so that the four saved lists can be in the grid by then.
    manager->Show();
    manager->findChild<platform::grid::Grid*>(QStringLiteral("lstSavedLists"))->setSelectedRow(1);
    return manager;
}
