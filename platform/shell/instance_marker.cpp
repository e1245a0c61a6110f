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

// A folder of this process's own, made once, for when the shared one
// cannot be trusted: the markers still work within the process.
QString ownFolder()
{
    static const QString folder = [] {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/vendrel-XXXXXX"));
        return ::mkdtemp(pattern.data()) ? QFile::decodeName(pattern) : QString();
    }();
    return folder;
}

// The user's runtime folder, or else "vendrel-<uid>" in the temporary
// folder, created private when missing. A folder that another user owns or
// may enter is never used: whoever holds a lock in it would hold the markers.
QString runtimeFolder()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vendrel-") + QString::number(::getuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return isPrivateFolder(folder) ? folder : ownFolder();
}

int openLockFile(const QString& name)
{
    const QByteArray path = QFile::encodeName(InstanceMarker::lockFilePath(name));
    return ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}
} // namespace

QString InstanceMarker::lockFilePath(const QString& name)
{
    return runtimeFolder() + QLatin1Char('/') + name + QStringLiteral(".lock");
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
    const int fd = openLockFile(name);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

} // namespace platform::shell
