// What the two favourites dialogs (add and edit) share: the Name and Address
// fields under any fields of the dialog's own, the Save, Cancel and Help
// buttons, the picture behind them, Cancel and Help, Escape and Enter, and
// the one open dialog of each kind, which deletes itself when it unloads.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <utility>

class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class FavouriteDialog : public DialogForm {
    Q_OBJECT
public:
    QLineEdit& txtName() const { return *m_txtName; }
    QLineEdit& txtURL() const { return *m_txtURL; }

    virtual void lblSave_Click() = 0;
    void lblCancel_Click();
    void lblHelp_Click();

protected:
    // `module` names the form and the reports of its errors.
    explicit FavouriteDialog(const char* module);

    // Makes the Name and Address fields and the buttons and lays the dialog
    // out under `title`: first the dialog's own fields (caption and control,
    // made before), then Name and Address, one row each, then the buttons.
    void layOut(const QString& title, const QList<std::pair<QString, QWidget*>>& ownFields);

    // The open dialog that `open` follows (the HTML views' context keeps
    // one per kind), or a new one.
    template <class Dialog>
    static Dialog& createOne(QPointer<Dialog>& open)
    {
        if (!open)
            open = new Dialog();
        return *open;
    }

    void cancelAction() override { lblCancel_Click(); }
    void okAction() override { lblSave_Click(); }

private:
    const char* m_module;
    QLineEdit* m_txtName = nullptr;
    QLineEdit* m_txtURL = nullptr;
    platform::ui::ClickableLabel* m_lblSave = nullptr;
    platform::ui::ClickableLabel* m_lblCancel = nullptr;
    platform::ui::ClickableLabel* m_lblHelp = nullptr;
};

} // namespace vd
