// The dialog pattern that every borderless dialog and tool window of the
// program follows (the modal boxes excepted, which use real modality):
//  - when it loads it becomes the only enabled form;
//  - when it unloads every form is enabled again, or, for a dialog opened from
//    another dialog, that dialog becomes the only enabled form again;
//  - the left button on its surface drags it;
//  - Escape released anywhere in it runs its cancel action, Enter its OK action;
//    the dialog sees the keys before its controls.
#pragma once

#include "platform/ui/form.h"

#include <QPointer>

namespace vd {

class DialogForm : public platform::ui::Form {
    Q_OBJECT
public:
    explicit DialogForm(const QString& name);

    // The form that is to be the only enabled one when this dialog closes;
    // with none (the default) every form is enabled.
    void setReturnForm(platform::ui::Form* form) { m_returnForm = form; }

protected:
    // Escape and Enter; dialogs without such an action leave them empty.
    virtual void cancelAction() {}
    virtual void okAction() {}

    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;

private:
    void becomeOnlyEnabledForm();
    void handBackEnabledState();

    QPointer<platform::ui::Form> m_returnForm;
};

} // namespace vd
