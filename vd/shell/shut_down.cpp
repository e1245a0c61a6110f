#include "vd/shell/shut_down.h"

#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/unusable_place.h"
#include "vd/core_modules/modules_context.h"
#include "vd/html_views/html_views_context.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/shell_context.h"
#include "vd/shell/startup.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <QCoreApplication>

namespace vd::shell {

namespace {
// What the exit could not save, told together once it has saved the rest.
const QString kNotSavedHeading = QStringLiteral("Vendrel could not save everything as it ended:");
} // namespace

void hideSaveAndUnload()
{
    CollectedPlaces notSaved(kNotSavedHeading);
    modMain::VD_Hide();
    modMain::Save_Data();
    UTIL_modForm::FORMS_UnloadAll(false);
    notSaved.tell();
    // exit(), not quit(): quit() first asks every window to close, and the
    // main window's close is this same end, which would save a second time.
    if (platform::ui::loadedForms().count() == 0)
        QCoreApplication::exit(0);
}

void saveAndUnloadWithoutDisplay()
{
    // With no display no box can open: each is answered as if unanswered,
    // and the end goes on.
    platform::ui::modalSeam().setScriptActive(true);
    CollectedPlaces notSaved(kNotSavedHeading);
    // Saved first: the toolkit may end the process at any later step.
    modMain::Save_Data();
    // No user is left to keep a form open: every form goes, and the modules
    // are shut down and released with them.
    UTIL_modForm::FORMS_UnloadAll(true);
    notSaved.tell();
    endToolkitObjects();
}

void endToolkitObjects()
{
    // The modules' objects, with the windows they show (a module the exit
    // shut down has left none).
    modules().reset();
    shellContext().Splash.reset();
    htmlViews().PanelGuard.reset();
    // The program's forms: the views, the toolbars and the tray form.
    platform::ui::destroyFormInstancesExcept(nullptr);
}

} // namespace vd::shell
