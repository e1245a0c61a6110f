// The benchmark's folder as the installation the program's backup and
// restore run in: the installation folder, the registry file in it, and the
// zip library they load.
#pragma once

#include <QString>

namespace vd::bench {

// The installation folder, and the registry file inside it, are `folder`.
void useAsInstallation(const QString& folder);

// Copies the staged zip library into `folder`; ends the process when it cannot.
void copyZipLibrary(const QString& folder);

} // namespace vd::bench
