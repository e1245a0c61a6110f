#include "platform/shell/instance_marker.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <map>

namespace platform::shell {

namespace {
// Open lock descriptors of the markers this process holds, by name.
std::map<QString, int>& heldMarkers()
{
    static std::map<QString, int> held;
    return held;
}

// Whether only this user can reach into the folder: a real folder (no
// link) that the user owns, with mode 0700. A folder of the user's with a
// looser mode is tightened to 0700 first.
bool isPrivateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    return (info.st_mode & 07777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

// "vendrel-<uid>" in `base`, created private when missing, or empty when
// that name is taken by a link, a file or a folder that is not ours alone.
QString privateFolderIn(const QString& base)
{
    if (base.isEmpty())
        return {};
    const QString folder = base + QStringLiteral("/vendrel-") + QString::number(::getuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return isPrivateFolder(folder) ? folder : QString();
}

// The folder of the lock files: the user's runtime folder when it is the
// user's own, else "vendrel-<uid>" in the temporary folder, else in the
// user's cache folder. A folder that another user owns or may enter, or a
// link, is never used: whoever holds a lock in it would hold the markers.
// Every process of the user walks the same list, so all of them settle on
// the same folder and see each other's locks. Empty when none is usable.
QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        ::mkdir(QFile::encodeName(runtime).constData(), 0700);
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    const QString inTemp = privateFolderIn(QDir::tempPath());
    if (!inTemp.isEmpty())
        return inTemp;
    const QString cache = QDir::homePath() + QStringLiteral("/.cache");
    QDir().mkpath(cache);
    return privateFolderIn(cache);
}

// The marker's lock file opened for locking, or -1 when there is no usable
// folder for it or it cannot be opened.
int openLockFile(const QString& name)
{
    const QString file = InstanceMarker::lockFilePath(name);
    if (file.isEmpty())
        return -1;
    const QByteArray path = QFile::encodeName(file);
    return ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}
} // namespace

QString InstanceMarker::lockFilePath(const QString& name)
{
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

bool InstanceMarker::acquire(const QString& name)
{
    if (heldMarkers().count(name))
        return true;
    const int fd = openLockFile(name);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    heldMarkers()[name] = fd;
    return true;
}

void InstanceMarker::release(const QString& name)
{
    const auto it = heldMarkers().find(name);
    if (it == heldMarkers().end())
        return;
    ::flock(it->second, LOCK_UN);
    ::close(it->second);
    heldMarkers().erase(it);
}

bool InstanceMarker::heldHere(const QString& name) { return heldMarkers().count(name) != 0; }

bool InstanceMarker::heldByAnotherProcess(const QString& name)
{
    if (heldMarkers().count(name))
        return false;
    // A lock that cannot be tested counts as held: better no second start
    // than two processes at work on the same installation.
    const int fd = openLockFile(name);
    if (fd < 0)
        return true;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

} // namespace platform::shell
