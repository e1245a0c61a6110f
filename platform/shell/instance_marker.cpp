#include "platform/shell/instance_marker.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>

namespace platform::shell {

namespace {
// Open lock descriptors of the markers this process holds, by name.
std::map<QString, int>& heldMarkers()
{
    static std::map<QString, int> held;
    return held;
}

QString runtimeFolder()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/vendrel-") + QString::number(getuid());
    QDir().mkpath(folder);
    return folder;
}

int openLockFile(const QString& name)
{
    const QByteArray path = QFile::encodeName(InstanceMarker::lockFilePath(name));
    return ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
