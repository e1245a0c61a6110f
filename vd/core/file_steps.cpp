#include "vd/core/file_steps.h"

#include "vd/core/guarded_folder.h"
#include "vd/core/posix_file.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vd {

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// Writes the bytes into the file just opened as `fd` and closes it.
bool writeOpened(int fd, const QByteArray& bytes, bool flush)
{
    if (fd < 0)
        return false;
    const bool written = posix_file::writeAll(fd, bytes.constData(), bytes.size()) && (!flush || ::fdatasync(fd) == 0);
    return ::close(fd) == 0 && written;
}

// The file is written as a new one, whatever stood at its name removed
// first: the names written so are temporary ones, and a link planted at one
// is never followed.
bool writeFile(const QString& path, const QByteArray& bytes, bool flush)
{
    return writeOpened(posix_file::createFresh(AT_FDCWD, nativePath(path).constData(), O_WRONLY, 0644), bytes, flush);
}

bool writeFileIn(const GuardedFolder& folder, const QString& name, const QByteArray& bytes, bool flush)
{
    return writeOpened(folder.createFile(name, O_WRONLY, 0644), bytes, flush);
}

bool renameFile(const QString& from, const QString& to)
{
    return std::rename(nativePath(from).constData(), nativePath(to).constData()) == 0;
}

bool removeFile(const QString& path)
{
    return ::unlink(nativePath(path).constData()) == 0 || errno == ENOENT;
}

bool flushFolderEntries(const QString& folder) { return posix_file::flushFolder(nativePath(folder)); }

bool flushFileData(int fd) { return ::fdatasync(fd) == 0; }

// Since Linux 5.8 syncfs also reports write-back errors of the file system
// that happened after `fd` was opened.
bool flushWholeFileSystem(int fd) { return ::syncfs(fd) == 0; }

bool skipped(int) { return true; }
bool skippedFolder(const GuardedFolder& folder) { return folder.isOpen(); }

bool writeAllAt(int fd, const char* data, qint64 length, qint64 offset)
{
    return posix_file::writeAllAt(fd, data, length, offset);
}

} // namespace

FileSteps FileSteps::real()
{
    return {[](const QString& path, const QByteArray& bytes) { return writeFile(path, bytes, true); },
            renameFile,
            removeFile,
            flushFolderEntries,
            flushFileData,
            flushWholeFileSystem,
            writeAllAt,
            [](const GuardedFolder& folder, const QString& name, const QByteArray& bytes) {
                return writeFileIn(folder, name, bytes, true);
            },
            &GuardedFolder::renameInto,
            &GuardedFolder::removeFile,
            &GuardedFolder::flush,
            posix_file::createFresh};
}

FileSteps FileSteps::unflushed()
{
    return {[](const QString& path, const QByteArray& bytes) { return writeFile(path, bytes, false); },
            renameFile,
            removeFile,
            [](const QString&) { return true; },
            skipped,
            skipped,
            writeAllAt,
            [](const GuardedFolder& folder, const QString& name, const QByteArray& bytes) {
                return writeFileIn(folder, name, bytes, false);
            },
            &GuardedFolder::renameInto,
            &GuardedFolder::removeFile,
            skippedFolder,
            posix_file::createFresh};
}

} // namespace vd
