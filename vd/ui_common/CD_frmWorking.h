// The busy window: a fixed picture shown while an operation without a step
// count runs (filling the information manager's list, a restore). While it is
// up every other form is disabled; when it goes, the dialog that started the
// operation is again the only enabled form, or, without one, every form is
// enabled.
#pragma once

#include "platform/ui/form.h"

#include <QPointer>

namespace vd {

class CD_frmWorking : public platform::ui::Form {
    Q_OBJECT
public:
    CD_frmWorking();

    // The program's one busy window, made on first use.
    static CD_frmWorking& instance();

    // Remembers `fForm` (the dialog that starts the operation, or null),
    // disables every other form and shows the window; returns at once. The
    // caller unloads the window when the operation ends.
    void Invoke(platform::ui::Form* fForm);

protected:
    void Form_Unload(bool& cancel) override;

private:
    QPointer<platform::ui::Form> m_invokedBy;
};

} // namespace vd
