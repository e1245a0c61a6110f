// The procedures of modMarketWatch that work on the program's windows: the
// market list built behind the progress window, the market grid filled from
// it or updated for one symbol, the grid's symbols saved as a new watch list,
// and the watch-list editor's grid filled from and saved to a list.
#pragma once

#include <QString>

namespace platform::grid {
class Grid;
}

namespace vd::modMarketWatch {

// READ_WatchList with the progress window and a turn of the message loop per file.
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

// Fills the editor's grid with the working watch list, one row per symbol
// with icon 6; an empty working list leaves the grid as it is.
void WATCHLIST_DISPLAYINEDITLIST(platform::grid::Grid& lstEquities);
// Makes the editor's rows (trimmed) the working watch list and saves it as
// the list `fileName` (file-name form).
void WATCHLIST_SAVEFROMEDITFORM(const QString& fileName, const platform::grid::Grid& lstEquities);

} // namespace vd::modMarketWatch
