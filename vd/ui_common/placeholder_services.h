// PLACEHOLDERS for the forms of the main interface that are not built yet:
// the main views, the top toolbar and the quick-reference pane. Each stands
// in until its subsystem registers its own form (platform/ui/form_instances.h).
// Also the help desk's page call, until the HTML views land.
#pragma once

#include <QString>

namespace platform::ui {
class Form;
}

namespace vd::placeholder {

// Registers a stand-in for the interface form `name` unless its subsystem has
// registered the real one: an empty hosted form of the design size (the top
// toolbar 405 twips high, the quick-reference pane 3015 twips wide; a view
// places itself with FORMS_FitView when it loads).
void ensureInterfaceForm(const QString& name);

// modHelp.INVOKE_Help: shows the help page of `form` (or `page`). Does nothing
// until the help desk is built.
void INVOKE_Help(platform::ui::Form& form, const QString& page);

} // namespace vd::placeholder
