// The rules of the favourites dialogs on the favourites grid: which rows are
// headings, the heading above a row, and the names that would clash.
#pragma once

#include <QString>
#include <QStringList>

namespace platform::grid {
class Grid;
}

namespace vd::html_views {

inline constexpr int kHeadingIndent = 4;
inline constexpr int kLinkIndent = 16;

bool isHeadingRow(const platform::grid::Grid& grid, int row);
// The heading names of the grid, trimmed, top to bottom.
QStringList headingNames(const platform::grid::Grid& grid);
// The nearest heading row at or above `row`; 0 when none.
int headingRowAtOrAbove(const platform::grid::Grid& grid, int row);
// True when another heading (not `exceptRow`) has the same stored file name
// as `name`: tagged, cut to 30, trimmed, letter case ignored.
bool storedHeadingNameTaken(const platform::grid::Grid& grid, const QString& name, int exceptRow);

} // namespace vd::html_views
