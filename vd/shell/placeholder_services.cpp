// PLACEHOLDERS: see placeholder_services.h.
#include "vd/shell/placeholder_services.h"

#include "platform/shell/instance_marker.h"
#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/main_window.h"
#include "platform/ui/skin.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/ui_common/main_view.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/modScreenRes.h"
#include "vd/ui_common/placeholder_services.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>

namespace vd::modMain {

void VD_Hide()
{
    UTIL_modForm::FORMS_Hide();
    // The size is kept in the shared core context, so it outlasts this call.
    const ScreenSize size = modScreenRes::ScreenRes();
    core().RememberedScreenWidth = size.Width;
    core().RememberedScreenHeight = size.Height;
}

void ShowMainInterface()
{
    // Without a current main window this does nothing.
    if (auto* window = platform::ui::MainWindow::current())
        window->showFullScreen();
}

} // namespace vd::modMain

namespace vd::placeholder {

void LoadTrayPresence() { platform::shell::InstanceMarker::acquire(QStringLiteral("VD_APP_RUNNING")); }

void STARTUP_Keyboard() {}

namespace {

const QString kQuickReference = QStringLiteral("HELP_frmQuickReference");
// Written by KEYBOARD_Status and read by keyboardShortcutsOn; shortcuts count as on until told
// otherwise.
bool shortcutsOn = true;

// Shows the pane on the current view's page when that view's choice is on,
// else hides it. Only a pane that has been made is touched.
void applyQuickReferenceChoice()
{
    platform::ui::Form* pane = platform::ui::existingFormInstance(kQuickReference);
    if (pane == nullptr)
        return;
    const int view = core().CurrentView;
    // The range tests come first so that at(view) is not reached with a bad index; a view outside
    // the range hides the pane.
    if (view < 0 || view >= kMainViewCount || !modSettings::record().General.QuickRefDisplayed.at(view)) {
        pane->Hide();
        return;
    }
    pane->Show();
    // Called by name, so the pane's own type is not needed here. The method must stay invokable
    // with one int, or the call fails at run time and not when compiling.
    QMetaObject::invokeMethod(pane, "HELP_AutoNavigate", Q_ARG(int, view));
}

// A hidden control of the top toolbar's stand-in, made on first use.
template <class Control>
Control& toolbarControl(const QString& name)
{
    const QString toolbarName = QStringLiteral("TOOLBAR_frmTop");
    // The form has to exist before formInstance is asked for it.
    ensureInterfaceForm(toolbarName);
    platform::ui::Form* toolbar = platform::ui::formInstance(toolbarName);
    // The search goes by type and object name, so a second call returns the control made by the
    // first.
    if (auto* control = toolbar->findChild<Control*>(name))
        return *control;
    // The toolbar form is the parent and owns the control; references handed out are valid only as
    // long as that form lives.
    auto* control = new Control(toolbar);
    control->setObjectName(name);
    control->hide();
    return *control;
}

} // namespace

void Switch_View(int view)
{
    // Must be set first, because applyQuickReferenceChoice reads the view from here.
    core().CurrentView = static_cast<std::int16_t>(view);
    applyQuickReferenceChoice();
}

void Toggle_QuickRef()
{
    const int view = core().CurrentView;
    if (view < 0 || view >= kMainViewCount)
        return;
    // A reference, so the flip changes the settings record itself and not a copy. Nothing here
    // writes the record to disk.
    auto& choice = modSettings::record().General.QuickRefDisplayed.at(view);
    choice = !choice;
    // Refits the view only if its form has already been made; toggling does not create it.
    if (platform::ui::Form* form = platform::ui::existingFormInstance(mainViewFormName(view)))
        UTIL_modForm::FORMS_FitView(*form);
    applyQuickReferenceChoice();
}

void KEYBOARD_Status(bool on) { shortcutsOn = on; }

bool keyboardShortcutsOn() { return shortcutsOn; }

QWidget& picReturn() { return toolbarControl<QWidget>(QStringLiteral("picReturn")); }

// No chart pane exists to clear, and no other menu yet.
void MENU_Dispatch(const QString& /*owner*/, const QString& /*item*/) {}

void MENU_Dividend() {}
void MENU_Instalment() {}
void MENU_Contribution() {}

QLineEdit& txtWebLookup() { return toolbarControl<QLineEdit>(QStringLiteral("txtWebLookup")); }

QLabel& toolbarButton(const QString& name) { return toolbarControl<QLabel>(name); }

// Index 2 gives the control named "picToolBar2".
QLabel& picToolBar(int index) { return toolbarControl<QLabel>(QStringLiteral("picToolBar%1").arg(index)); }

void setToolbarPicture(QLabel& label, const QString& resource)
{
    if (platform::ui::hasSkinPicture(resource))
        label.setPixmap(platform::ui::skinPicture(resource));
    // Stored even when the skin lacks the picture; the label then keeps the pixmap it had while
    // the property carries the new name.
    label.setProperty("Picture", resource);
}

void showBackupDialog() {}

} // namespace vd::placeholder
