/*
 * Moves symbols and prices between the market-watch context and the windows' grids, in both
 * directions. For the market grid, marketRow turns a price record into texts, colours and icons
 * and writeRow puts them into a row, both in a full refill and in the update of one symbol. For
 * saving, a grid's symbols first replace workingWatchList, because WATCHLIST_SAVE is given only
 * the list's name. Grid rows count from 1, list entries from 0.
 */
#include "vd/market_watch_forms/modMarketWatch_grids.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/nested_loops.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/modSectors.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/market_rows.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmInput.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmProcessing.h"
#include "vd/ui_common/CD_frmWorking.h"
#include "vd/ui_common/modListView.h"

#include <QCoreApplication>

namespace vd::modMarketWatch {

namespace {

constexpr const char* kModule = "modMarketWatch";
constexpr std::int16_t kNameLength = 30;

using platform::grid::Grid;
using namespace market_rows;

// Writes every cell of row `row` but the symbol's text.
void writeRow(Grid& grid, int row, const MarketRow& cells)
{
    grid.setCellIcon(row, kSymbol, cells.SymbolIcon);
    grid.setCellText(row, kLastUpdate, cells.LastUpdate);
    grid.setCellText(row, kHigh, cells.High);
    grid.setCellText(row, kLow, cells.Low);
    grid.setCellText(row, kOpen, cells.Open);
    grid.setCellText(row, kPrice, cells.Price);
    grid.setCellText(row, kChange, cells.Change.Text);
    // Text and colour are written together, so an updated row does not keep the colour of its
    // earlier change.
    grid.setCellForeColor(row, kChange, platform::grid::colorFromRef(cells.Change.Colour));
    grid.setCellText(row, kChangePercent, cells.ChangePercent.Text);
    grid.setCellForeColor(row, kChangePercent, platform::grid::colorFromRef(cells.ChangePercent.Colour));
    grid.setCellText(row, kVolume, cells.Volume);
    grid.setCellText(row, kName, cells.Name);
    grid.setCellText(row, kType, cells.Type);
    // Always written, so that an update of a record without a sector clears
    // what an earlier fill showed.
    grid.setCellText(row, kSector, cells.Sector);
    grid.setCellText(row, kSubSector, cells.SubSector);
    grid.setCellIcon(row, kAlerts, cells.AlertsIcon);
    grid.setCellIcon(row, kNotes, cells.NotesIcon);
}

void showNotice(const QString& text, const QString& title)
{
    CD_frmMsgbox::VD_Msgbox(text, CD_frmMsgbox::OkOnly, title);
}

} // namespace

void ProcessingWindowProgress::show() { CD_frmProcessing::instance().Show(); }

void ProcessingWindowProgress::step(std::int16_t current, std::int16_t total)
{
    CD_frmProcessing::instance().StatusPercent(current, total);
}

void ProcessingWindowProgress::passMessageLoop() { platform::ui::passEventsDuringWork(); }

void ProcessingWindowProgress::unload() { CD_frmProcessing::instance().Unload(); }

void READ_WatchList(const QString& name)
{
    ProcessingWindowProgress progress;
    READ_WatchList(name, progress);
}

void Filter_DisplayCurrent()
{
    guarded(kModule, "Filter_DisplayCurrent", [] {
        // instance() makes the view when there is none yet, so a refill always has a grid to write
        // to.
        VIEW_frmMarket& view = VIEW_frmMarket::instance();
        Grid& grid = view.lstMarket();
        grid.Clear();
        // Drawing stays off until the rows and the status line are complete; the matching
        // setRedraw(true) must follow the loop.
        grid.setRedraw(false);
        CD_frmWorking::instance().Invoke(nullptr);
        const auto& list = marketWatch().marketList;
        for (const MarketListEntry& entry : list) {
            const FillDecision decision = fillDecision(entry);
            // The message and the row are decided separately: an entry can leave its message in
            // the exception list and still be skipped by the next test.
            if (decision.Message)
                CD_frmExceptionHandler::EXCEPTION_Add(*decision.Message);
            if (!decision.Shown)
                continue;
            platform::ui::passEventsDuringWork();
            // The row number is taken after the turn of the message loop, from the grid as it then
            // stands. Skipped entries use up no number, so the shown rows stay contiguous.
            const int row = grid.Rows() + 1;
            const QString symbol = entry.Price.Symbol.trimmed();
            // Writing the symbol one past the last row appends the row; writeRow then fills the
            // other cells and relies on the row being there.
            grid.CellDetails(row, kSymbol, symbol);
            writeRow(grid, row, marketRow(entry.Price, modStockData::READ_Info(symbol), SectorList(), Precision::Single));
        }
        // Compares the rows shown with the size of the whole list: with 5 entries of which 2 are
        // skipped, the caption is built from 3 and 5.
        view.showFilterResult(filterResultCaption(grid.Rows(), static_cast<int>(list.size())));
        grid.setRedraw(true);
        CD_frmWorking::instance().Unload();
    });
}

void SMARTUPDATE_MarketList(const QString& symbol)
{
    guarded(kModule, "SMARTUPDATE_MarketList", [&] {
        // existing() is used here, not instance(), so that a price update never makes the market
        // view just to find its grid empty.
        VIEW_frmMarket* view = VIEW_frmMarket::existing();
        if (!view || view->lstMarket().Rows() == 0)
            return;
        Grid& grid = view->lstMarket();
        const QString wanted = trimBlanks(symbol);
        for (int row = 1; row <= grid.Rows(); ++row) {
            if (trimBlanks(grid.CellText(row, kSymbol)) != wanted)
                continue;
            // The record is read from the stored prices at Precision::Double, while the full
            // refill takes the price held in the list entry at Precision::Single. The symbol's own
            // text is left as it stands.
            writeRow(grid, row,
                     marketRow(modStockData::READ_LastRecord(wanted), modStockData::READ_Info(wanted), SectorList(),
                               Precision::Double));
            return; // only the first row of the symbol
        }
    });
}

void WATCHLIST_SAVECURRENTEQUITIESASLIST()
{
    guarded(kModule, "WATCHLIST_SAVECURRENTEQUITIESASLIST", [] {
        const Grid& grid = VIEW_frmMarket::instance().lstMarket();
        // Both refusals come before the question, so the user is not asked for a name that could
        // not be used.
        if (grid.Rows() == 0) {
            showNotice(QStringLiteral("Cannot create watchlist: There are no equities to add to it."),
                       QStringLiteral("WatchList Create Error"));
            return;
        }
        // A grid of exactly kMaxWatchListEntries rows still passes; one row more is refused.
        if (grid.Rows() > kMaxWatchListEntries) {
            showNotice(overLimitMessage(), QStringLiteral("Error"));
            return;
        }
        const QString answer = CD_frmInput::InptBox(kAddWatchList, kNameLength, QString(),
                                                    {.watchListFiles = &modMarketWatch::watchListFiles});
        // An empty answer ends the procedure before workingWatchList is touched, so the list keeps
        // its earlier contents.
        if (answer.isEmpty())
            return;
        auto& list = marketWatch().workingWatchList;
        // The old contents are dropped and one blank record is made per row, so the loop can
        // assign by index: of 3 rows, row 1 goes to entry 0 and row 3 to entry 2.
        list.assign(static_cast<std::size_t>(grid.Rows()), WatchListRecord{});
        for (int row = 1; row <= grid.Rows(); ++row)
            list[static_cast<std::size_t>(row - 1)].assign(grid.CellText(row, kSymbol));
        WATCHLIST_SAVE(answer);
    });
}

namespace {
// Adds after the rows already present and clears nothing; callers that want a fresh list call
// Clear first.
void appendListRows(Grid& grid, const QStringList& texts)
{
    for (const QString& text : texts)
        grid.CellDetails(grid.Rows() + 1, 1, text, platform::grid::kTextSingleLineWordEllipsis,
                         platform::grid::icons::kListItem);
}
} // namespace

void fillFilterRows(Grid& lstFilters)
{
    lstFilters.Clear();
    appendListRows(lstFilters, filterRowTexts());
}

void Filter_UpdateList(Grid& lstFilters)
{
    guarded(kModule, "Filter_UpdateList", [&] {
        fillFilterRows(lstFilters);
        // The column is fitted only when there are rows; without conditions the grid is left
        // cleared and its width unchanged.
        if (lstFilters.Rows() > 0)
            modListView::LISTVIEW_FitFirstColumn(lstFilters);
    });
}

void FILTERSET_UpdateList(Grid& lstSavedFilters)
{
    guarded(kModule, "FILTERSET_UpdateList", [&] {
        // Cleared before the names are looked at, so the grid ends up empty once no stored set is
        // left.
        lstSavedFilters.Clear();
        const QStringList names = filterSetNames();
        if (names.isEmpty())
            return;
        appendListRows(lstSavedFilters, names);
        modListView::LISTVIEW_FitFirstColumn(lstSavedFilters);
    });
}

void WATCHLIST_DISPLAYINEDITLIST(Grid& lstEquities)
{
    guarded(kModule, "WATCHLIST_DISPLAYINEDITLIST", [&] {
        const auto& list = marketWatch().workingWatchList;
        // Tested before Clear, the reverse of the order in FILTERSET_UpdateList, so that rows
        // already in the editor survive an empty working list.
        if (list.empty())
            return;
        lstEquities.Clear();
        for (const WatchListRecord& symbol : list)
            lstEquities.CellDetails(lstEquities.Rows() + 1, 1, symbol.trimmed(),
                                    platform::grid::kTextSingleLineWordEllipsis, platform::grid::icons::kListItem);
    });
}

void WATCHLIST_SAVEFROMEDITFORM(const QString& fileName, const Grid& lstEquities)
{
    guarded(kModule, "WATCHLIST_SAVEFROMEDITFORM", [&] {
        auto& list = marketWatch().workingWatchList;
        // A grid without rows gives an empty working list, and the save below still runs with it.
        // The question and the row tests of WATCHLIST_SAVECURRENTEQUITIESASLIST have no
        // counterpart here, as the name comes from the caller.
        list.assign(static_cast<std::size_t>(lstEquities.Rows()), WatchListRecord{});
        for (int row = 1; row <= lstEquities.Rows(); ++row)
            list[static_cast<std::size_t>(row - 1)].assign(trimBlanks(lstEquities.CellText(row, 1)));
        WATCHLIST_SAVE(fileName);
    });
}

} // namespace vd::modMarketWatch
