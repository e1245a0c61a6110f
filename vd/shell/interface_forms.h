// The forms of the main interface by view: each view's subsystem registers
// how its form is made; these make sure it did before the form is asked for.
#pragma once

namespace platform::ui {
class Form;
}

namespace vd::shell {

// The form of main view 0 to 5, made (not loaded) on first use.
platform::ui::Form& viewForm(int view);
// The quick-reference pane, made (not loaded) on first use.
platform::ui::Form& quickReferencePane();
// Registers every interface form's factory (views, pane, toolbars, tray).
void registerInterfaceForms();

} // namespace vd::shell
