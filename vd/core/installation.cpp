/*
 * Answers where the installation lies: a folder set in the seams wins, otherwise the running
 * program's own.
 */
#include "vd/core/installation.h"

#include "vd/core/seams_context.h"

#include <QCoreApplication>
#include <QDir>

namespace vd {

QString installationFolder()
{
    if (!seams().InstallationFolder.isEmpty())
        return seams().InstallationFolder;
    return QCoreApplication::applicationDirPath();
}

void setInstallationFolder(const QString& folder)
{
    // Made absolute now, so a later working-directory change cannot move it.
    seams().InstallationFolder = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace vd
