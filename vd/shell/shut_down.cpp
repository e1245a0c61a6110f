#include "vd/shell/shut_down.h"

#include "platform/shell/display_loss.h"
#include "platform/shell/ending_signals.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/modal_seam.h"
#include "platform/ui/nested_loops.h"
#include "vd/core/long_work.h"
#include "vd/core/unusable_place.h"
#include "vd/core_modules/modules_context.h"
#include "vd/html_views/html_views_context.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/shell_context.h"
#include "vd/shell/startup.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>

namespace vd::shell {

namespace {
// What the exit could not save, told together once it has saved the rest.
const QString kNotSavedHeading = QStringLiteral("Vendrel could not save everything as it ended:");

void tellNotDoneOnStandardError()
{
    for (const QString& what : notDone())
        std::fprintf(stderr, "Vd: %s\n", qPrintable(what));
    std::fflush(stderr);
}

// Boxes open now wait for a user who has gone: each closes as with Escape,
// so that the work waiting on one goes on to its safe point.
void closeOpenBoxes()
{
    while (QWidget* box = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->reject();
        else
            box->hide();
        if (QApplication::activeModalWidget() == box)
            return; // it would not close
    }
}

// The rest of the session's end, once no work runs: nothing keeps the
// program from ending now.
void saveUnloadAllAndEnd()
{
    // No user is left to answer a box: each is answered as if unanswered,
    // and what could not be saved goes to the error output.
    platform::ui::modalSeam().answerForTheUserGone();
    CollectedPlaces notSaved(kNotSavedHeading);
    if (LongWork::memorySaveable())
        modMain::Save_Data();
    UTIL_modForm::FORMS_UnloadAll(true);
    notSaved.tell();
    tellNotDoneOnStandardError();
    QCoreApplication::exit(0);
}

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

void endWithTheSession()
{
    if (shellContext().SessionEnding)
        return;
    shellContext().SessionEnding = true;
    platform::shell::requestEnding();
    modMain::VD_Hide();
    closeOpenBoxes();
    whenWorkStops(saveUnloadAllAndEnd);
}

void saveWithoutDisplay()
{
    // With no display no box can open: each is answered as if unanswered,
    // and the end goes on.
    platform::ui::modalSeam().answerForTheUserGone();
    platform::shell::requestEnding();
    LongWork::cutByTheEnd();
    tellNotDoneOnStandardError();
    // What could not be saved is said together as this part ends.
    CollectedPlaces notSaved(kNotSavedHeading);
    if (LongWork::memorySaveable())
        modMain::Save_Data();
}

void unloadWithoutDisplay()
{
    // No user is left to keep a form open: every form goes, and the modules
    // are shut down and released with them.
    UTIL_modForm::FORMS_UnloadAll(true);
    // A box, dialog, menu, drag or work whose own loop runs lower on the
    // stack still uses what it shows (a dialog may live on that stack, a
    // child of its form: the web view's script boxes and file chooser are),
    // and the process ends at once without returning to it: the toolkit's
    // objects are ended only when no such loop runs, whoever entered it.
    if (!platform::ui::nestedLoopRunning())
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
