// PLACEHOLDERS for what the form helpers use of subsystems not built yet:
// the main view forms, the top toolbar and the quick-reference pane (until
// their subsystems register their own forms), and the quick-reference flags
// of the settings. Each goes once its subsystem lands.
#pragma once

#include <QString>

namespace placeholder {

// Registers a stand-in for the interface form `name` unless its subsystem has
// registered the real one: an empty hosted form of the design size (the top
// toolbar 405 twips high, the quick-reference pane 3015 twips wide; a view
// places itself with FORMS_FitView when it loads).
void ensureInterfaceForm(const QString& name);

// The settings' quick-reference flag of a main view (all off until set).
bool QuickRefDisplayed(int view);
void setQuickRefDisplayed(int view, bool displayed);

} // namespace placeholder
