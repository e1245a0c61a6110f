// The edit dialog of the favourites: renames a heading, or renames a link and
// changes its address, in the favourites grid; saved at once.
#pragma once

#include "vd/ui_common/dialog_form.h"

class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class WEB_frmEditURL : public DialogForm {
    Q_OBJECT
public:
    WEB_frmEditURL();

    // The open edit dialog, or a new one (deleted when it unloads).
    static WEB_frmEditURL& create();
    static WEB_frmEditURL* current();

    // Fills the fields from grid row `row` and shows the dialog.
    void Edit_Entry(int row);

    QLineEdit& txtName() const { return *m_txtName; }
    QLineEdit& txtURL() const { return *m_txtURL; }

    void lblSave_Click();
    void lblCancel_Click();
    void lblHelp_Click();

protected:
    void cancelAction() override { lblCancel_Click(); }
    void okAction() override { lblSave_Click(); }

private:
    bool nameTaken(const QString& name) const;

    QLineEdit* m_txtName;
    QLineEdit* m_txtURL;
    platform::ui::ClickableLabel* m_lblSave;
    platform::ui::ClickableLabel* m_lblCancel;
    platform::ui::ClickableLabel* m_lblHelp;
    int m_row = 0;
};

} // namespace vd
