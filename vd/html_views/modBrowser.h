// The web view's data: the quote-page lookup table built from the current
// market's web-content files, and the favourites (one heading file per
// heading in Data/URL/) with the web view's favourites grid as the working
// copy.
//
// Web-content folder Data/Web Content/<market>/: Settings.vdn holds the
// chosen entries (100-byte records: provider 50, entry name 50), each
// provider file <provider>.vdn its entries (350-byte records: name 50, URL
// template 300, with "__SYMBOL__" and "__FIRSTLETTER__" for the symbol).
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform::grid {
class Grid;
}

namespace vd::modBrowser {

// One entry of the lookup table (fixed widths 50 and 300, padded).
struct WebContentEntry {
    QString Name;
    QString URL;
    bool operator==(const WebContentEntry&) const = default;
};

// The lookup table, entries 1 to n as elements 0 to n - 1.
const QList<WebContentEntry>& WebContentTable();

// Rebuilds the table from the web-content folder (Settings.vdn is created
// empty when missing).
void ReadWebContent();
// The start-up stage "Initialising External Web Content".
void Startup_WebContent();
// The address of the first table entry whose trimmed name is `name` (not
// trimmed itself; letter case counts) for `symbol`, trimmed; nothing when
// no entry has the name.
std::optional<QString> webContentAddress(const QString& name, const QString& symbol);
// Shows that page in the web view (without adding it to the history);
// nothing when no entry has the name.
void AccessWebContent(const QString& name, const QString& symbol);

// Favourites.
// Loads the heading files into the favourites grid. A heading file that
// cannot be read is left out and told: once a run as the view loads them,
// at every reload of a user's action (URL_Reload).
void URL_Load();
void URL_Reload();
// Writes the favourites grid to the heading files.
void URL_Save();
// Asks, then removes the heading (with its links) or the link at `row`.
void URL_Remove(int row);
// The list to grid and grid to list steps of URL_Load and URL_Save.
void URL_List_Update();
void URL_Generate_ArrayFromList();

// The stored file name of a heading: tagged, cut to 30, trimmed, ".vdu".
QString headingFileName(const QString& headingName);

// The favourites grid the procedures work on: the web view's, unless a test
// set another in vd::htmlViews().FavouritesGrid.
platform::grid::Grid& favouritesGrid();
// The same once the favourites are loaded into it; null before (the web
// view not loaded yet).
platform::grid::Grid* loadedFavouritesGrid();
// The favourites grid, kept in the user's action under way as it stands
// (user_action.h): call it before the action changes the grid. When a save
// of the action is refused, the grid's rows are put back, so that the next
// press and the exit's save store only what was stored before.
platform::grid::Grid& favouritesGridToChange();

} // namespace vd::modBrowser
