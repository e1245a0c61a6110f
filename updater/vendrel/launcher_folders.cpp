#include "updater/vendrel/launcher_folders.h"

#include "vd/core/guarded_folder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vendrel {

namespace {
// Why the open folder cannot be written (a read-only file system, an
// immutable folder, no right to write); empty when it can.
QString writeRefusal(const vd::GuardedFolder& folder)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder.handlePath()).constData(), W_OK, AT_EACCESS) == 0)
        return {};
    return QStringLiteral("The folder %1 cannot be written: %2; it is not used.")
        .arg(QDir::toNativeSeparators(folder.shownPath()), QString::fromLocal8Bit(std::strerror(errno)));
}
} // namespace

QStringList unusableLauncherFolders(const QString& programFolder)
{
    QStringList refusals;
    QStringList refused; // the folders refused, relative
    for (const char* relative : kLauncherFolders) {
        const QString name = QLatin1String(relative);
        if (std::any_of(refused.begin(), refused.end(),
                        [&name](const QString& above) { return name.startsWith(above + QLatin1Char('/')); }))
            continue;
        const vd::GuardedFolder folder =
            vd::GuardedFolder::openIfPresent(programFolder, vd::folders::pathBelow(programFolder, relative));
        const QString why = folder.isOpen() ? writeRefusal(folder) : folder.refusal();
        if (!why.isEmpty()) {
            refusals << why;
            refused << name;
        }
    }
    return refusals;
}

} // namespace vendrel
