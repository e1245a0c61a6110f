#include "platform/shell/instance_marker.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace platform::shell {

namespace {
// Open lock descriptors of the markers this process holds, by name.
std::map<QString, int>& heldMarkers()
{
    static std::map<QString, int> held;
    return held;
}

QString lockFileName(const QString& name)
{
    return name + QStringLiteral(".lock");
}

MarkerState unusable(const QString& name, const QString& why)
{
    return {MarkerState::Unusable, QStringLiteral("The lock file %1 %2.").arg(lockFileName(name), why)};
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The marker's lock file opened for locking, relative to `folder`, never
// through a link and never blocking on something that is not a file; -1
// with `state` saying why when it cannot be had.
int openLockFile(int folder, const QString& name, MarkerState& state)
{
    if (folder < 0) {
        state = unusable(name, QStringLiteral("has no folder"));
        return -1;
    }
    const QByteArray file = QFile::encodeName(lockFileName(name));
    const int fd = ::openat(folder, file.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        state = unusable(name, QStringLiteral("cannot be opened: ") + systemError(errno));
        return -1;
    }
    struct stat info {};
    // Another user's file, or one linked under a second name, could be held
    // or removed by someone who is not running this installation's programs.
    QString why;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        why = QStringLiteral("is not a plain file");
    else if (info.st_uid != ::geteuid())
        why = QStringLiteral("belongs to another user");
    else if (info.st_nlink != 1)
        why = QStringLiteral("has more than one link");
    if (!why.isEmpty()) {
        ::close(fd);
        state = unusable(name, why);
        return -1;
    }
    return fd;
}

// The whole of the lock file, as one lock of the open file (not of the
// process): it goes when its last descriptor closes, also after a crash or
// kill -9, and every process of the installation meets on it.
struct flock wholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    lock.l_pid = 0;
    return lock;
}

// Takes the lock of `fd` without waiting: true when taken, false when
// another process holds it; anything else makes `state` Unusable.
bool lockAt(int fd, const QString& name, MarkerState& state)
{
    struct flock lock = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    if (errno != EAGAIN && errno != EACCES)
        state = unusable(name, QStringLiteral("cannot be locked: ") + systemError(errno));
    else
        state = {MarkerState::HeldByAnother, {}};
    return false;
}

// Whether another process holds the lock of `fd`, asked without taking any:
// a test that took the lock for an instant made a program that took its
// marker at that instant believe another instance ran.
MarkerState holderOf(int fd, const QString& name)
{
    struct flock lock = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0)
        return unusable(name, QStringLiteral("cannot be tested: ") + systemError(errno));
    return {lock.l_type == F_UNLCK ? MarkerState::Free : MarkerState::HeldByAnother, {}};
}
} // namespace

MarkerState InstanceMarker::acquire(int folder, const QString& name)
{
    if (heldMarkers().count(name))
        return {MarkerState::HeldHere, {}};
    MarkerState state;
    const int fd = openLockFile(folder, name, state);
    if (fd < 0)
        return state;
    if (!lockAt(fd, name, state)) {
        ::close(fd);
        return state;
    }
    heldMarkers()[name] = fd;
    return {MarkerState::HeldHere, {}};
}

void InstanceMarker::release(const QString& name)
{
    const auto it = heldMarkers().find(name);
    if (it == heldMarkers().end())
        return;
    struct flock unlock = wholeFile(F_UNLCK);
    ::fcntl(it->second, F_OFD_SETLK, &unlock);
    ::close(it->second);
    heldMarkers().erase(it);
}

bool InstanceMarker::heldHere(const QString& name) { return heldMarkers().count(name) != 0; }

MarkerState InstanceMarker::test(int folder, const QString& name)
{
    if (heldMarkers().count(name))
        return {MarkerState::HeldHere, {}};
    MarkerState state;
    const int fd = openLockFile(folder, name, state);
    if (fd < 0)
        return state;
    state = holderOf(fd, name);
    ::close(fd);
    return state;
}

} // namespace platform::shell
