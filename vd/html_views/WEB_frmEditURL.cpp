/*
 * Edits one favourite in place: Edit_Entry copies a grid row into the two fields and keeps its
 * number, and lblSave_Click checks the text and writes it back to that same row. The row number is
 * all that ties the dialog to the favourite, so Edit_Entry must run before a save and the rows
 * must not move in between. A save that fails a check shows a message and leaves the dialog open
 * and the grid unchanged; one that passes stores the favourites and unloads the dialog.
 */
#include "vd/html_views/WEB_frmEditURL.h"

#include "platform/grid/grid.h"
#include "vd/core/fatal_error.h"
#include "vd/html_views/favourites_grid_rules.h"
#include "vd/html_views/html_views_context.h"
#include "vd/html_views/modBrowser.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QLineEdit>

namespace vd {
namespace {

constexpr const char* kModule = "WEB_frmEditURL";

} // namespace

WEB_frmEditURL::WEB_frmEditURL()
    : FavouriteDialog(kModule)
{
    setWindowTitle(QStringLiteral("Add/Edit URL"));
    layOut(QStringLiteral("Add/Edit URL"), {});
}

WEB_frmEditURL& WEB_frmEditURL::create()
{
    return createOne(htmlViews().EditUrlDialog);
}

WEB_frmEditURL* WEB_frmEditURL::current()
{
    return htmlViews().EditUrlDialog.data();
}

void WEB_frmEditURL::Edit_Entry(int row)
{
    guarded(kModule, "Edit_Entry", [&] {
        m_row = row;
        const platform::grid::Grid& grid = modBrowser::favouritesGrid();
        txtName().setText(grid.CellText(row, 1));
        if (html_views::isHeadingRow(grid, row)) {
            // A heading has no address to edit; the filler text also gets it past the empty-field
            // check in lblSave_Click.
            txtURL().setText(QStringLiteral("N/A"));
            txtURL().setEnabled(false);
        } else {
            txtURL().setText(grid.CellText(row, 2));
            // Needed when an open dialog is filled again: an earlier heading would have left the
            // field disabled.
            txtURL().setEnabled(true);
        }
        centreOnScreen();
        Show();
    });
}

bool WEB_frmEditURL::nameTaken(const QString& name) const
{
    const platform::grid::Grid& grid = modBrowser::favouritesGrid();
    if (html_views::isHeadingRow(grid, m_row)) {
        for (int row = 1; row <= grid.Rows(); ++row) {
            if (html_views::isHeadingRow(grid, row) && grid.CellText(row, 1).trimmed() == name)
                return true;
        }
        return false;
    }
    const int heading = html_views::headingRowAtOrAbove(grid, m_row);
    // A link's name has to differ only from the others under its own heading, so the scan stops at
    // the next heading. With headings in rows 3 and 6, editing row 5 compares the name with row 4
    // alone.
    for (int row = heading + 1; row <= grid.Rows() && !html_views::isHeadingRow(grid, row); ++row) {
        if (row != m_row && grid.CellText(row, 1).trimmed() == name)
            return true;
    }
    return false;
}

void WEB_frmEditURL::lblSave_Click()
{
    guarded(kModule, "lblSave_Click", [&] {
        if (txtName().text().isEmpty() || txtURL().text().isEmpty()) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Please complete all fields."), 0, QStringLiteral("Save Error"));
            return;
        }
        platform::grid::Grid& grid = modBrowser::favouritesGrid();
        const bool heading = html_views::isHeadingRow(grid, m_row);
        const QString name = txtName().text().trimmed();
        // A heading must also keep a file of its own.
        if (nameTaken(name) || (heading && html_views::storedHeadingNameTaken(grid, name, m_row))) {
            CD_frmMsgbox::VD_Msgbox(heading ? QStringLiteral("There is already a heading item with that name, please "
                                                             "select an alternative or cancel.")
                                            : QStringLiteral("There is already a body item with that name, please "
                                                             "select an alternative or cancel."),
                                    0, heading ? QStringLiteral("Heading Rename Error") : QStringLiteral("Body Rename Error"));
            return;
        }
        platform::grid::Grid& changed = modBrowser::favouritesGridToChange();
        changed.setCellText(m_row, 1, txtName().text());
        // For a heading this writes the filler N/A into the address cell.
        changed.setCellText(m_row, 2, txtURL().text());
        modBrowser::URL_Save();
        Unload();
    });
}

} // namespace vd
