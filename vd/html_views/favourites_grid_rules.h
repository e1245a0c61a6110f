// The rules of the favourites dialogs on the favourites grid: which rows are
// headings, the heading above a row, and the names that would clash.
#pragma once

#include "vd/ui_common/modListView.h"

#include <QString>
#include <QStringList>

namespace platform::grid {
class Grid;
}

namespace vd::html_views {

inline constexpr int kHeadingIndent = 4;
inline constexpr int kLinkIndent = 16;
// The favourites grid expands and collapses its headings with the group walk
// of the list views: it holds at most this many rows, headings and links together.
inline constexpr int kMostFavouriteRows = modListView::kMostGroupedRows;

// The rows a heading with `links` links takes in the favourites grid.
inline qint64 headingRows(qint64 links) { return links + 1; }
// Tells the user, with one message box, that the favourites would take
// `rows` rows, more than the grid holds, and that nothing was added or saved.
void reportFavouritesFull(qint64 rows);

bool isHeadingRow(const platform::grid::Grid& grid, int row);
// The heading names of the grid, trimmed, top to bottom.
QStringList headingNames(const platform::grid::Grid& grid);
// The nearest heading row at or above `row`; 0 when none.
int headingRowAtOrAbove(const platform::grid::Grid& grid, int row);
// True when another heading (not `exceptRow`) has the same stored file name
// as `name`: tagged, cut to 30, trimmed, letter case ignored; or a heading
// file that the last load left out has it.
bool storedHeadingNameTaken(const platform::grid::Grid& grid, const QString& name, int exceptRow);

} // namespace vd::html_views
