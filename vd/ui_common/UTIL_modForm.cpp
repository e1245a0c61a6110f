/*
 * Acts on single windows and on the list of all loaded forms: selecting text, dragging, placing
 * views, switching input on and off, and closing down. Main interface forms are reached by name
 * through interfaceForm, which has their factories registered when one is missing. FORMS_UnloadAll
 * empties the list from its end and then runs the exit steps that setExitSteps stored in the
 * common dialogs context.
 */
#include "vd/ui_common/UTIL_modForm.h"

#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/surface_drag.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/ui_common/common_dialogs_context.h"
#include "vd/ui_common/main_view.h"
#include "vd/core/passing_over_errors.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

using platform::ui::Form;
using platform::ui::loadedForms;

namespace vd::UTIL_modForm {
namespace {

// A form of the main interface by name, made on first use.
Form& interfaceForm(const QString& name)
{
    // Registration waits until a name without a factory is asked for; it must come before
    // formInstance, whose result is dereferenced at once.
    if (!platform::ui::hasFormFactory(name))
        callHook(windowHooks().registerInterfaceForms);
    return *platform::ui::formInstance(name);
}

// Skips an empty step, and keeps an error in one step from stopping those after it.
void runExitStep(const std::function<void()>& step)
{
    if (step)
        passingOverErrors(step);
}

} // namespace

void TEXTBOX_Highlight(QLineEdit& box)
{
    guarded("UTIL_modForm", "TEXTBOX_Highlight", [&] { box.setSelection(0, static_cast<int>(box.text().size())); });
}

void TEXTBOX_Highlight(QPlainTextEdit& box)
{
    guarded("UTIL_modForm", "TEXTBOX_Highlight", [&] {
        // textCursor() returns a copy, so the selection made on it shows only after setTextCursor
        // hands it back.
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(0);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
    });
}

void DragForm(QWidget& form)
{
    passingOverErrors([&] { platform::ui::startSurfaceDrag(&form); });
}

void FORMS_Startup()
{
    guarded("UTIL_modForm", "FORMS_Startup", [] {
        for (const char* name : {"VIEW_frmPortfolio", "VIEW_frmCharting", "VIEW_frmWeb", "VIEW_frmMarket",
                                 "VIEW_frmHelpDesk", "HELP_frmQuickReference"})
            interfaceForm(QString::fromLatin1(name)).Load();
    });
}

int mainViewOfForm(const QString& formName)
{
    for (int view = 0; view < kMainViewCount; ++view) {
        if (mainViewFormName(view) == formName)
            return view;
    }
    return Desktop;
}

// On a screen of 15360 x 12000 twips with toolbars 600 high and a pane 3000 wide, the view stands
// at 0, 600 and measures 12360 x 10800; without the pane it is 15360 wide.
ViewPlacement fitViewPlacement(const ScreenSize& screen, int topToolbarHeight, int quickReferenceWidth,
                               bool quickReferenceShown)
{
    ViewPlacement placement;
    placement.Top = topToolbarHeight;
    placement.Left = 0;
    // The bottom toolbar is as high as the top one.
    placement.Height = screen.Height - 2 * topToolbarHeight;
    placement.Width = quickReferenceShown ? screen.Width - quickReferenceWidth : screen.Width;
    return placement;
}

void FORMS_FitView(Form& form)
{
    passingOverErrors([&] {
        const int view = mainViewOfForm(form.Name());
        // A form that is no main view uses the desktop's setting, because mainViewOfForm falls
        // back to Desktop.
        const bool quickReferenceShown =
            modSettings::record().General.QuickRefDisplayed.at(static_cast<std::size_t>(view));
        const int toolbarHeight = interfaceForm(QStringLiteral("TOOLBAR_frmTop")).Height();
        // The pane is asked for only when it is shown, so placing a view does not create it
        // needlessly.
        const int quickReferenceWidth =
            quickReferenceShown ? interfaceForm(QStringLiteral("HELP_frmQuickReference")).Width() : 0;
        const ViewPlacement placement =
            fitViewPlacement(modScreenRes::ScreenRes(), toolbarHeight, quickReferenceWidth, quickReferenceShown);
        form.Move(placement.Left, placement.Top, placement.Width, placement.Height);
    });
}

void FORMS_Disable(Form& form, const QString& name)
{
    // The named form (the hidden tray form) is disabled like all the others.
    (void)name;
    guarded("UTIL_modForm", "FORMS_Disable", [&] {
        for (Form* loaded : loadedForms().all())
            loaded->setEnabled(false);
        // Must follow the loop, which disables this form too if it is loaded.
        form.setEnabled(true);
    });
}

void FORMS_Enable()
{
    guarded("UTIL_modForm", "FORMS_Enable", [] {
        for (Form* loaded : loadedForms().all())
            loaded->setEnabled(true);
    });
}

void FORMS_Hide()
{
    guarded("UTIL_modForm", "FORMS_Hide", [] {
        for (Form* loaded : loadedForms().all())
            loaded->Hide();
    });
}

void FORMS_UnloadAll(bool force)
{
    auto& forms = loadedForms();
    // From the end, because each unload takes a form off the list.
    for (int i = forms.count() - 1; i >= 0; --i) {
        // One unload may take several forms off the list. If unloading form 4 of five also removes
        // form 3, the count is 3 and index 3 must be skipped.
        if (i < forms.count())
            passingOverErrors([&] { forms.at(i)->Unload(); });
        // A form that went leaves at most i forms, so a higher count means it is still loaded. An
        // unload that ended in an error and left its form on the list counts as a refusal too, and
        // no exit step runs.
        if (!force && forms.count() > i)
            return; // form i refused: leave everything else as it is
    }
    if (forms.count() == 0 || force)
        runExitStep(commonDialogs().ExitSteps.closeOpenFiles);
    runExitStep(commonDialogs().ExitSteps.unregisterModules);
    runExitStep(commonDialogs().ExitSteps.unloadIndicators);
}

void setExitSteps(ExitSteps steps)
{
    // Replaces all three steps together; one left empty in the new set clears the step installed
    // before.
    commonDialogs().ExitSteps = std::move(steps);
}

} // namespace vd::UTIL_modForm
