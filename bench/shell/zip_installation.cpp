/*
 * Binds the process to one benchmark folder through the installation setting and an environment
 * variable.
 */
#include "bench/shell/zip_installation.h"

#include "vd/core/installation.h"

#include <QFile>

namespace vd::bench {

void useAsInstallation(const QString& folder)
{
    vd::setInstallationFolder(folder);
    qputenv("VENDREL_REGISTRY", QFile::encodeName(folder + QStringLiteral("/registry.reg")));
}

void copyZipLibrary(const QString& folder)
{
    // QFile::copy does not overwrite, so a second call on one folder ends the process.
    if (!QFile::copy(QStringLiteral(VD_BENCH_STAGE_DIR "/Arkbel.so"), folder + QStringLiteral("/Arkbel.so")))
        qFatal("the zip library could not be copied into the benchmark's folder");
}

} // namespace vd::bench
