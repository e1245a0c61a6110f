/*
 * Ties the loading and unloading of a dialog to which forms of the program are enabled, and turns
 * released keys and mouse presses into its actions. The constructor connects the two signals, so a
 * subclass gets this without any call of its own.
 */
#include "vd/ui_common/dialog_form.h"

#include "platform/ui/key_codes.h"
#include "vd/ui_common/UTIL_modForm.h"

namespace vd {
namespace {
// Every dialog names the hidden tray form when it disables the others.
const QString kTrayFormName = QStringLiteral("CD_frmSystray");
} // namespace

DialogForm::DialogForm(const QString& name)
    : Form(name, Placement::Window)
{
    setKeyPreview(true);
    connect(this, &Form::loaded, this, &DialogForm::becomeOnlyEnabledForm);
    connect(this, &Form::unloaded, this, &DialogForm::handBackEnabledState);
}

void DialogForm::becomeOnlyEnabledForm()
{
    UTIL_modForm::FORMS_Disable(*this, kTrayFormName);
}

void DialogForm::handBackEnabledState()
{
    // The pointer turns null when the return form is destroyed. In that case, or when the form is
    // merely unloaded, all forms are enabled, since otherwise a closed form would be left as the
    // only enabled one.
    if (m_returnForm && m_returnForm->isLoaded())
        UTIL_modForm::FORMS_Disable(*m_returnForm, kTrayFormName);
    else
        UTIL_modForm::FORMS_Enable();
}

// A subclass that overrides this must call it to keep Escape and Enter working.
void DialogForm::Form_KeyUp(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == platform::ui::kKeyEscape)
        cancelAction();
    else if (keyCode == platform::ui::kKeyReturn)
        okAction();
}

void DialogForm::Form_MouseDown(int button, int shift, int x, int y)
{
    (void)shift;
    (void)x;
    (void)y;
    if (button == platform::ui::kLeftButton)
        UTIL_modForm::DragForm(*this);
}

} // namespace vd
