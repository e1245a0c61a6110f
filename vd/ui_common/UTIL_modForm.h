// The routines every window of the program relies on: moving a borderless
// form by its surface, selecting a text box's whole text, loading the main
// views ahead of use and fitting one between the toolbars, and disabling,
// enabling, hiding or unloading every loaded form at once.
#pragma once

#include "vd/ui_common/modScreenRes.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform::ui {
class Form;
}

namespace vd::UTIL_modForm {

// Selects the whole text of a text box (start 0, length of the text).
void TEXTBOX_Highlight(QLineEdit& box);
void TEXTBOX_Highlight(QPlainTextEdit& box);

// Starts moving `form` with the pointer for the left-button press in
// progress, until the button is released. Errors are ignored.
void DragForm(QWidget& form);

// Loads, without showing them, the portfolio, charting, web, market and help
// desk views and the quick-reference pane, in this order.
void FORMS_Startup();

// Places a main view form between the toolbars, as wide as the screen less
// the quick-reference pane when that pane is shown beside the view. Errors
// are ignored.
void FORMS_FitView(platform::ui::Form& form);

// Disables every loaded form (the form called `name` too), then enables
// `form`, so that only it takes input.
void FORMS_Disable(platform::ui::Form& form, const QString& name);
// Enables every loaded form, the first loaded first.
void FORMS_Enable();
// Hides every loaded form, the first loaded first.
void FORMS_Hide();

// Unloads every form from the last loaded to the first. Unless `force`, a
// form that refuses stops everything at once. Then, when no form is left or
// with `force`, closes the files the program holds open; then shuts the
// plug-in modules down and releases the indicator registry. Errors are ignored.
void FORMS_UnloadAll(bool force);

// The steps of FORMS_UnloadAll that belong to subsystems built on this one;
// the program installs them at start-up. A step left empty does nothing.
struct ExitSteps {
    std::function<void()> closeOpenFiles;
    std::function<void()> unregisterModules;
    std::function<void()> unloadIndicators;
};
void setExitSteps(ExitSteps steps);

// Geometry of FORMS_FitView, in twips.
struct ViewPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};
// The main view shown by the form of that name; any other name counts as the desktop (0).
int mainViewOfForm(const QString& formName);
ViewPlacement fitViewPlacement(const ScreenSize& screen, int topToolbarHeight, int quickReferenceWidth,
                               bool quickReferenceShown);

} // namespace vd::UTIL_modForm
