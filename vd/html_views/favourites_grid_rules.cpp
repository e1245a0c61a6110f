/*
 * Tells headings from links by the indent of column 1 alone, so the rows need no other mark. The
 * searches walk rows from 1, which leaves 0 free to mean no row. The clash check also looks at the
 * files the last load refused, since those are not in the grid.
 */
#include "vd/html_views/favourites_grid_rules.h"

#include "platform/grid/grid.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modBrowser.h"
#include "vd/ui_common/CD_frmMsgbox.h"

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
    // A row past the end starts at the last row; a row below 1 skips the loop and gives 0.
    for (int r = std::min(row, grid.Rows()); r >= 1; --r) {
        if (isHeadingRow(grid, r))
            return r;
    }
    return 0;
}

bool storedHeadingNameTaken(const platform::grid::Grid& grid, const QString& name, int exceptRow)
{
    // Comparing file names, not headings, catches two long headings that differ only after the 30
    // characters kept. The extension is part of both sides.
    const QString file = modBrowser::headingFileName(name);
    for (int row = 1; row <= grid.Rows(); ++row) {
        if (row != exceptRow && isHeadingRow(grid, row)
            && modBrowser::headingFileName(grid.CellText(row, 1)).compare(file, Qt::CaseInsensitive) == 0)
            return true;
    }
    // A heading file the load left out keeps its name.
    for (const QString& refused : htmlViews().RefusedFavouriteFiles)
        if (refused.compare(file, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void reportFavouritesFull(qint64 rows)
{
    CD_frmMsgbox::VD_Msgbox(QStringLiteral("The favourites list holds at most %1 rows, headings and links together, "
                                           "and this would make it %2. Nothing was added or saved; the favourites "
                                           "are as they were.")
                                .arg(kMostFavouriteRows)
                                .arg(rows),
                            0, QStringLiteral("Favourites Full"));
}

} // namespace vd::html_views
