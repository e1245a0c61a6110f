// The edit dialog of the favourites: renames a heading, or renames a link and
// changes its address, in the favourites grid; saved at once.
#pragma once

#include "vd/html_views/favourite_dialog.h"

namespace vd {

class WEB_frmEditURL : public FavouriteDialog {
    Q_OBJECT
public:
    WEB_frmEditURL();

    // The open edit dialog, or a new one (deleted when it unloads).
    static WEB_frmEditURL& create();
    static WEB_frmEditURL* current();

    // Fills the fields from grid row `row` and shows the dialog.
    void Edit_Entry(int row);

    void lblSave_Click() override;

private:
    bool nameTaken(const QString& name) const;

    int m_row = 0;
};

} // namespace vd
