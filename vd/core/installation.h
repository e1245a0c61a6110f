// The installation folder: the folder that holds the program file. Every data
// path of the program is relative to it.
#pragma once

#include <QString>

namespace vd {

// Absolute path of the installation folder, without a trailing "/".
QString installationFolder();

// Points the program at another installation folder (tests use a temporary
// one); an empty path returns to the folder of the running program.
void setInstallationFolder(const QString& folder);

} // namespace vd
