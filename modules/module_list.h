// The program's module list, as a plug-in library's registration writes it:
// one key per class below HKEY_LOCAL_MACHINE
// "Software\Pemrick\Vendrel\Modules\<project>\<class>". The program creates
// each listed class by the ProgID "<project>.<class>".
#pragma once

#include "platform/com/com_types.h"

#include <QString>

namespace vd_plugins {

using platform::com::HRESULT;

// Adds the class's key (and its project's key on the way).
HRESULT addToModuleList(const QString& project, const QString& className);
// Removes the class's key, and the project's key once it lists no class.
HRESULT removeFromModuleList(const QString& project, const QString& className);

} // namespace vd_plugins
