// The procedures of modMarketWatch that work on the program's windows: the
// market list built behind the progress window, the market grid filled from
// it or updated for one symbol, the grid's symbols saved as a new watch list,
// and the watch-list editor's grid filled from and saved to a list.
#pragma once

#include "vd/market_watch/modMarketWatch.h"

#include <QString>

namespace platform::grid {
class Grid;
}

namespace vd::modMarketWatch {

// The progress of building the market list as the program shows it: the
// progress window and a turn of the message loop per file. It holds no
// state of its own, so each run makes one.
class ProcessingWindowProgress : public ListBuildProgress {
public:
    void show() override;
    void step(std::int16_t current, std::int16_t total) override;
    void passMessageLoop() override;
    void unload() override;
};

// READ_WatchList with that progress.
void READ_WatchList(const QString& name);

// Rebuilds every row of the market grid from the market list (entries not
// excluded and with data, in list order), adds a message to the exception
// list for each entry without data and writes the status line.
void Filter_DisplayCurrent();

// Rewrites the first row of the market grid whose symbol is `symbol`
// (trimmed, letter case counting) from the symbol's stored price and
// information; a symbol not in the grid changes nothing.
void SMARTUPDATE_MarketList(const QString& symbol);

// Saves the symbols of the market grid's rows, in row order, as a new watch
// list named by the user (at most 100; an empty grid is refused).
void WATCHLIST_SAVECURRENTEQUITIESASLIST();

// Refills the filter designer's condition grid: one row per condition of
// the filter list with its condition text and icon 6; fillFilterRows leaves
// the column's width, Filter_UpdateList then fits it to the grid.
void fillFilterRows(platform::grid::Grid& lstFilters);
void Filter_UpdateList(platform::grid::Grid& lstFilters);
// Refills the designer's filter-set grid with the names of the stored sets
// and fits its column.
void FILTERSET_UpdateList(platform::grid::Grid& lstSavedFilters);

// Fills the editor's grid with the working watch list, one row per symbol
// with icon 6; an empty working list leaves the grid as it is.
void WATCHLIST_DISPLAYINEDITLIST(platform::grid::Grid& lstEquities);
// Makes the editor's rows (trimmed) the working watch list and saves it as
// the list `fileName` (file-name form).
void WATCHLIST_SAVEFROMEDITFORM(const QString& fileName, const platform::grid::Grid& lstEquities);

} // namespace vd::modMarketWatch
