/*
 * Shows a fixed picture while an operation runs and keeps the user from the other forms. Invoke
 * remembers the calling dialog and disables the rest; Form_Unload uses that dialog to decide which
 * forms take input again.
 */
#include "vd/ui_common/CD_frmWorking.h"

#include "platform/ui/form_instances.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/window_pictures.h"

namespace vd {

namespace {

const QString kFormName = QStringLiteral("CD_frmWorking");
const QString kTrayFormName = QStringLiteral("CD_frmSystray");
constexpr char kModule[] = "CD_frmWorking";

// The window's design, in twips (3135 x 480).
constexpr int kFormWidth = 3135;
constexpr int kFormHeight = 480;

} // namespace

CD_frmWorking::CD_frmWorking()
    : Form(kFormName, Placement::Window)
{
    const QSize size(platform::ui::twipsToPixels(kFormWidth), platform::ui::twipsToPixels(kFormHeight));
    setFixedSize(size);
    setPicture(window_pictures::workingPicture(size));
}

CD_frmWorking& CD_frmWorking::instance()
{
    return platform::ui::formInstanceOf<CD_frmWorking>(kFormName);
}

void CD_frmWorking::Invoke(platform::ui::Form* fForm)
{
    guarded(kModule, "Invoke", [&] {
        // Replaces the dialog of an earlier call, also with null. The pointer is a QPointer and
        // turns null if the dialog is destroyed meanwhile.
        m_invokedBy = fForm;
        Load();
        UTIL_modForm::FORMS_Disable(*this, kTrayFormName);
        Show();
    });
}

void CD_frmWorking::Form_Unload(bool& cancel)
{
    (void)cancel;
    guarded(kModule, "Form_Unload", [&] {
        // With a living caller only that dialog is enabled again, so it stays in front of the
        // disabled forms as before; otherwise every form is.
        if (m_invokedBy)
            UTIL_modForm::FORMS_Disable(*m_invokedBy, kTrayFormName);
        else
            UTIL_modForm::FORMS_Enable();
    });
}

} // namespace vd
