#include "vd/shell/shut_down.h"

#include "platform/ui/loaded_forms.h"
#include "vd/shell/startup.h"
#include "vd/shell/modMain_interface.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <QCoreApplication>

namespace vd::shell {

void hideSaveAndUnload()
{
    modMain::VD_Hide();
    modMain::Save_Data();
    UTIL_modForm::FORMS_UnloadAll(false);
    if (platform::ui::loadedForms().count() == 0)
        QCoreApplication::quit();
}

} // namespace vd::shell
