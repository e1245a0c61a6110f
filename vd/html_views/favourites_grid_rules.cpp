#include "vd/html_views/favourites_grid_rules.h"

#include "platform/grid/grid.h"
#include "vd/html_views/modBrowser.h"

namespace vd::html_views {

bool isHeadingRow(const platform::grid::Grid& grid, int row)
{
    return grid.CellIndent(row, 1) == kHeadingIndent;
}

QStringList headingNames(const platform::grid::Grid& grid)
{
    QStringList names;
    for (int row = 1; row <= grid.Rows(); ++row) {
        if (isHeadingRow(grid, row))
            names << grid.CellText(row, 1).trimmed();
    }
    return names;
}

int headingRowAtOrAbove(const platform::grid::Grid& grid, int row)
{
    for (int r = std::min(row, grid.Rows()); r >= 1; --r) {
        if (isHeadingRow(grid, r))
            return r;
    }
    return 0;
}

bool storedHeadingNameTaken(const platform::grid::Grid& grid, const QString& name, int exceptRow)
{
    const QString file = modBrowser::headingFileName(name);
    for (int row = 1; row <= grid.Rows(); ++row) {
        if (row != exceptRow && isHeadingRow(grid, row)
            && modBrowser::headingFileName(grid.CellText(row, 1)).compare(file, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace vd::html_views
