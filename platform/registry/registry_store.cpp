#include "platform/registry/registry_store.h"

#include "platform/registry/registry_file_format.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::registry::detail {

namespace {

using FileIdentity = RegistryStore::FileIdentity;

FileIdentity identityOf(const struct stat& info)
{
    FileIdentity identity;
    identity.exists = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    identity.modifiedNs = info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
    identity.changedNs = info.st_ctim.tv_sec * 1'000'000'000LL + info.st_ctim.tv_nsec;
    return identity;
}

FileIdentity identityOfPath(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return identityOf(info);
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The exclusive lock that every writer of the registry file holds. It lives
// on a file of its own beside the registry file, because the registry file
// itself is replaced by every write.
class FileLock {
public:
    explicit FileLock(const QString& registryPath)
    {
        m_fd = ::open(QFile::encodeName(registryPath + QStringLiteral(".lock")).constData(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        int result;
        do
            result = ::flock(m_fd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        if (result != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

struct FileContents {
    FileIdentity identity;
    QByteArray bytes;
    QString error; // empty when the file was read (or does not exist)
};

FileContents readWholeFile(const QString& path)
{
    FileContents contents;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            contents.error = QStringLiteral("it cannot be read: %1").arg(systemError(errno));
            contents.identity = identityOfPath(path);
        }
        return contents;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        contents.identity = identityOf(info);
        char buffer[65536];
        ssize_t got;
        while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                contents.error = QStringLiteral("it cannot be read: %1").arg(systemError(errno));
                break;
            }
            contents.bytes.append(buffer, got);
        }
    } else {
        contents.identity = identityOfPath(path);
        contents.error = QStringLiteral("it is not a file");
    }
    ::close(fd);
    return contents;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// Makes the entries of the folder holding `path` (a rename into it) reach
// the disk.
bool flushFolderOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// Makes the missing folders of `folder`, each readable and writable by its
// owner alone, whatever the umask: the registry file holds the user's
// settings. False when one cannot be made.
bool makeFolders(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    for (qsizetype end = path.indexOf('/', 1); ; end = path.indexOf('/', end + 1)) {
        const QByteArray level = end < 0 ? path : path.left(end);
        if (::mkdir(level.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (end < 0)
            return true;
    }
}

QString unusedBadName(const QString& path)
{
    const QString stem = path + u'.' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + u'-' + QString::number(n) + QStringLiteral(".bad");
    return name;
}

} // namespace

RegistryStore& RegistryStore::instance()
{
    static RegistryStore store;
    return store;
}

LONG RegistryStore::read(const std::function<LONG(const RegistryTree&)>& read)
{
    std::lock_guard guard(m_mutex);
    followPath();
    refresh(false);
    return read(m_tree);
}

LONG RegistryStore::change(const std::function<ChangeResult(RegistryTree&)>& change)
{
    std::lock_guard guard(m_mutex);
    followPath();
    if (!makeFolders(QFileInfo(m_path).absolutePath())) {
        m_saveFailure = systemError(errno);
        return ERROR_CANTWRITE;
    }
    FileLock lock(m_path);
    if (!lock.held()) {
        m_saveFailure = systemError(errno);
        return ERROR_CANTWRITE;
    }
    refresh(true);
    const ChangeResult result = change(m_tree);
    if (result.code != ERROR_SUCCESS || !result.changed)
        return result.code;
    if (!save()) {
        m_loaded = false; // the file is the truth: forget the change that did not reach it
        return ERROR_CANTWRITE;
    }
    return ERROR_SUCCESS;
}

// The file's place can change while a program runs (the tests give each case
// a file of its own); a new place starts from what is stored there.
void RegistryStore::followPath()
{
    const QString path = registryFilePath();
    if (path == m_path)
        return;
    m_path = path;
    m_loaded = false;
    m_reportedDamage.reset();
}

void RegistryStore::refresh(bool holdingFileLock)
{
    if (m_loaded && identityOfPath(m_path) == m_identity)
        return;
    load(holdingFileLock);
}

void RegistryStore::load(bool holdingFileLock)
{
    const FileContents contents = readWholeFile(m_path);
    QString reason = contents.error;
    std::optional<RegistryTree> tree;
    if (reason.isEmpty())
        // A missing file is an empty store; an empty one was cut short.
        tree = contents.identity.exists ? readRegistryFile(contents.bytes, &reason) : RegistryTree();
    if (tree) {
        m_tree = std::move(*tree);
        m_identity = contents.identity;
        m_loaded = true;
        return;
    }
    if (!holdingFileLock && m_reportedDamage != contents.identity) {
        // Moving the file aside is a change: do it under the lock, and look
        // again, since a writer may have replaced the file in the meantime.
        FileLock lock(m_path);
        if (lock.held()) {
            load(true);
            return;
        }
    }
    setAside(contents.identity, reason);
}

void RegistryStore::setAside(const FileIdentity& damaged, const QString& reason)
{
    m_tree = RegistryTree();
    m_loaded = true;
    m_identity = damaged;
    if (m_reportedDamage == damaged)
        return;
    const QString badName = unusedBadName(m_path);
    const QString path = QDir::toNativeSeparators(m_path);
    QString report;
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(badName).constData()) == 0) {
        report = QStringLiteral("The settings file \"%1\" is damaged (%2). It was kept as \"%3\", and the "
                                "settings start from their defaults.")
                     .arg(path, reason, QDir::toNativeSeparators(badName));
        m_identity = identityOfPath(m_path);
    } else {
        report = QStringLiteral("The settings file \"%1\" is damaged (%2) and cannot be moved aside (%3); the "
                                "settings start from their defaults.")
                     .arg(path, reason, systemError(errno));
        m_reportedDamage = damaged;
    }
    m_damageReports << report;
    std::fprintf(stderr, "%s\n", qPrintable(report));
    std::fflush(stderr);
}

QStringList RegistryStore::takeDamageReports()
{
    std::lock_guard guard(m_mutex);
    return std::exchange(m_damageReports, {});
}

QString RegistryStore::lastSaveFailure()
{
    std::lock_guard guard(m_mutex);
    return m_saveFailure;
}

// Saves hold the file lock, so one name beside the file serves every save,
// and a save killed half-way leaves no file that the next one does not
// overwrite, or that the next start does not remove.
QByteArray RegistryStore::temporaryPath() const { return QFile::encodeName(m_path + QStringLiteral(".saving")); }

void RegistryStore::removeInterruptedSave()
{
    std::lock_guard guard(m_mutex);
    followPath();
    // No folder, no lock file: no save ever began here.
    if (!QFileInfo(QFileInfo(m_path).absolutePath()).isDir())
        return;
    FileLock lock(m_path);
    if (lock.held() && ::unlink(temporaryPath().constData()) == 0)
        flushFolderOf(m_path);
}

bool RegistryStore::save()
{
    const QByteArray temporary = temporaryPath();
    if (!writeTemporary(temporary)
        || ::rename(temporary.constData(), QFile::encodeName(m_path).constData()) != 0) {
        m_saveFailure = systemError(errno);
        ::unlink(temporary.constData());
        return false;
    }
    m_identity = identityOfPath(m_path);
    m_reportedDamage.reset();
    // The new file is in place; without the folder on the disk a power cut
    // could still bring back the old one.
    if (!flushFolderOf(m_path)) {
        m_saveFailure = systemError(errno);
        return false;
    }
    return true;
}

// Writes the store's text to the temporary name and makes it reach the
// disk. Whatever stands at that name goes first, and the new file is made
// with O_EXCL | O_NOFOLLOW, so that a link planted there is never followed.
// False, with errno telling why, when a step fails.
bool RegistryStore::writeTemporary(const QByteArray& temporary)
{
    if (::unlink(temporary.constData()) != 0 && errno != ENOENT)
        return false;
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, writeRegistryFile(m_tree)) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = writeError;
    return written && closed;
}

} // namespace platform::registry::detail
