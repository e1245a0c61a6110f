/*
 * Fills a grid with the information rows of a symbol, one grid row for each. The rows are
 * collected before the grid is touched; then, with redrawing off, the old content is cleared and
 * the new rows are appended in order, each with the font, colour and alignment of its style.
 */
#include "vd/security_info_forms/modListView_info.h"

#include "platform/grid/grid.h"
#include "platform/grid/text_format.h"
#include "vd/core/fatal_error.h"
#include "vd/security_info/information_rows.h"
#include "vd/ui_common/modFonts.h"
#include "vd/ui_common/modListView.h"

namespace vd::modListView {

namespace {

// The background of heading rows in the grids that show information.
const QColor kHeadingColour(238, 232, 170);

void appendRow(platform::grid::Grid& grid, const InformationRow& row)
{
    using platform::grid::kTextSingleLineWordEllipsis;
    // One past the last row, so the rows stand in the order of the calls.
    const int next = grid.Rows() + 1;
    switch (row.Style) {
    case InfoRowStyle::Title:
    case InfoRowStyle::HintHeading:
        grid.CellDetails(next, 1, row.Text, kTextSingleLineWordEllipsis, -1, kHeadingColour, QColor(),
                         &modFonts::Font_Arial9Bold());
        break;
    case InfoRowStyle::Blank:
        grid.CellDetails(next, 1, row.Text);
        break;
    case InfoRowStyle::Label:
        grid.CellDetails(next, 1, row.Text, kTextSingleLineWordEllipsis, -1, QColor(), QColor(),
                         &modFonts::Font_Arial8Bold());
        break;
    case InfoRowStyle::Value:
        grid.CellDetails(next, 1, row.Text, platform::grid::kTextRight);
        break;
    case InfoRowStyle::HintText:
        grid.CellDetails(next, 1, row.Text, kTextSingleLineWordEllipsis, -1, QColor(), QColor(),
                         &modFonts::Font_Arial10());
        break;
    case InfoRowStyle::HintName:
        grid.CellDetails(next, 1, row.Text, kTextSingleLineWordEllipsis, -1, QColor(), QColor(),
                         &modFonts::Font_Arial9Bold());
        break;
    }
}

} // namespace

void LISTVIEW_PopulateWithInfo(const QString& symbol, platform::grid::Grid& grid)
{
    guarded("modListView", "LISTVIEW_PopulateWithInfo", [&] {
        // Collected first, so a failure here leaves the grid's old content in place.
        const InformationRows rows = info_rows::symbolInformationRows(symbol);
        grid.setRedraw(false);
        grid.Clear();
        for (const InformationRow& row : rows)
            appendRow(grid, row);
        // The width depends on the texts, so it is fitted after the last row and before redrawing
        // resumes.
        LISTVIEW_FitFirstColumn(grid);
        grid.setRedraw(true);
    });
}

} // namespace vd::modListView
