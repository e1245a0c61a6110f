// PLACEHOLDERS for the forms of the main interface that are not built yet:
// the main views and the top toolbar. Each stands in until its subsystem
// registers its own form (platform/ui/form_instances.h).
#pragma once

#include <QString>

namespace vd::placeholder {

// Registers a stand-in for the interface form `name` unless its subsystem has
// registered the real one: an empty hosted form of the design size (the top
// toolbar 405 twips high; a view places itself with FORMS_FitView when it
// loads).
void ensureInterfaceForm(const QString& name);

} // namespace vd::placeholder
