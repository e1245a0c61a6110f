// Installs the hooks through which the lower layers reach up into the
// program's windows: navigation, help, "data changed" notices and the forms
// of other subsystems. The shell knows every subsystem, so it fills them at
// start-up, after the hooks were emptied.
#pragma once

namespace vd::shell {

void installProgramHooks();

} // namespace vd::shell
