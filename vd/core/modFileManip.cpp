#include "vd/core/modFileManip.h"

#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vd::modFileManip {

int FilesToArray(const QString& folder, bool includeHidden, bool /*includeSystem*/, QStringList& names)
{
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (includeHidden)
        filters |= QDir::Hidden;
    const QStringList found = QDir(folder).entryList(filters, QDir::NoSort);
    if (found.isEmpty())
        return 0;
    names = found;
    return static_cast<int>(found.size());
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.contains(u'*') || name.contains(u'?'))
        return !QDir(info.path(), name, QDir::NoSort, QDir::Files).entryList().isEmpty();
    return info.isFile() && !info.isHidden();
}

namespace {

using posix_file::Descriptor;

// The source opened for reading, never waiting on a fifo and never through
// a link at its name: anything but a plain file is refused (a link with
// ELOOP, anything else with EINVAL), as is a source that cannot be opened.
Descriptor openSource(const QString& source, const QString& notDone)
{
    Descriptor from(
        posix_file::openRetrying(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW));
    plainFileSize(from.get(), source, notDone);
    return from;
}

// Copies the bytes of the open source into the open file `to`, which then
// has the source's permissions, as a copied file does.
bool copyBytes(int from, int to)
{
    struct stat info {};
    return ::fstat(from, &info) == 0 && posix_file::copyAll(from, to) && ::fchmod(to, info.st_mode & 07777) == 0;
}

// Gives the unnamed file `fd` the name `name` in `folder`; false (errno
// EEXIST) when something stands there.
bool nameUnnamed(int fd, int folder, const QByteArray& name)
{
    const QByteArray handle = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, handle.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

} // namespace

QString copyingPath(const QString& target)
{
    return target + QStringLiteral(".copying");
}

void copyReplacing(const QString& source, const QString& target, GuardedFolder::Place targetPlace,
                   const QString& notDone)
{
    const FileSteps& steps = seams().Files;
    const QFileInfo place(target);
    const QString temporary = copyingPath(target);
    const QByteArray name = QFile::encodeName(place.fileName());
    const QByteArray temporaryName = QFile::encodeName(QFileInfo(temporary).fileName());
    const auto failAtTarget = [&](int error) { failWriting(target, error, notDone, targetPlace); };
    // The target's folder is opened once, through its guard below the
    // installation (a link at any level of it is refused), and every step
    // after goes through the open folder, so that a link swapped in for it
    // meanwhile leads nowhere.
    const GuardedFolder guarded = GuardedFolder::reach(installationFolder(), place.absolutePath(), targetPlace);
    if (!guarded.isOpen())
        failAtFolder(guarded, notDone);
    const int folder = guarded.descriptor();
    // A target whose name beside it the folder cannot hold is refused even
    // when nothing stands there yet, so that a name copied to once can be
    // copied to again.
    const long longestName = ::fpathconf(folder, _PC_NAME_MAX);
    if (longestName > 0 && temporaryName.size() > longestName)
        failAtTarget(ENAMETOOLONG);
    const Descriptor from = openSource(source, notDone);
    // The copy is made without a name where the file system allows it, so
    // that a kill while it is written leaves nothing in the folder; else
    // under the temporary name, made new (a link planted there is never
    // followed).
    Descriptor copy(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    const bool unnamed = copy.get() >= 0;
    if (!unnamed)
        copy = Descriptor(posix_file::createFresh(folder, temporaryName.constData(), O_WRONLY, 0600));
    if (copy.get() < 0)
        failAtTarget(errno);
    if (!copyBytes(from.get(), copy.get()) || !steps.flushFile(copy.get())) {
        const int error = errno;
        if (!unnamed)
            ::unlinkat(folder, temporaryName.constData(), 0);
        failAtTarget(error);
    }
    if (unnamed) {
        // Where no file stands at the target the whole copy takes its name
        // in one step; else it is named beside it and renamed over it.
        const bool placed = nameUnnamed(copy.get(), folder, name);
        if (!placed && (errno != EEXIST || !posix_file::removeEntry(folder, temporaryName.constData())
                        || !nameUnnamed(copy.get(), folder, temporaryName)))
            failAtTarget(errno);
        if (placed) {
            // A copy a kill left beside the target before goes too.
            ::unlinkat(folder, temporaryName.constData(), 0);
            if (!steps.flushFolder(guarded))
                failAtTarget(errno);
            return;
        }
    }
    // Renamed over the old target in one step: the old file stands until
    // the new one is in place, and the rename reaches the disk before the
    // copy counts as done.
    const QString copyName = QFileInfo(temporary).fileName();
    if (!steps.renameBetween(guarded, copyName, guarded, place.fileName())) {
        const int error = errno;
        steps.removeIn(guarded, copyName);
        failAtTarget(error);
    }
    if (!steps.flushFolder(guarded))
        failAtTarget(errno);
}

bool removeFile(const QString& path)
{
    return GuardedFolder::holding(installationFolder(), path).removeFile(QFileInfo(path).fileName());
}

QStringList namesBefore(const QStringList& fileNames, QLatin1StringView extension)
{
    QStringList names;
    for (const QString& file : fileNames) {
        if (!file.endsWith(extension, Qt::CaseSensitive))
            continue;
        const QString name = file.chopped(extension.size());
        if (!name.trimmed().isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace vd::modFileManip
