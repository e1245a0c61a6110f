// The file-system steps of the durable writes (a set of files replaced all
// or nothing, files replaced whole in batches, records added at the end of
// price files). The program uses the real ones, installed in
// vd::seams().Files; tests put in steps that fail, and a benchmark steps that
// do not flush. The steps "in" a guarded folder act through its open folder,
// never through a path.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <sys/types.h>

namespace vd {

class GuardedFolder;

struct FileSteps {
    // Writes the bytes as a new file, after removing whatever stood at its
    // name (a file, a link, a folder), and flushes them to disk.
    std::function<bool(const QString& path, const QByteArray& bytes)> writeFlushed;
    // Renames `from` over `to` in one step.
    std::function<bool(const QString& from, const QString& to)> rename;
    // Removes the file; a file that does not exist counts as removed.
    std::function<bool(const QString& path)> remove;
    // Flushes the folder's entries (names created, renamed or removed) to disk.
    std::function<bool(const QString& folder)> syncFolder;
    // Flushes the data of the open file `fd` to disk (fdatasync).
    std::function<bool(int fd)> flushFile;
    // Flushes every file written so far on the file system that holds the
    // open file `fd` (syncfs). Fails on a write-back error anywhere on that
    // file system since `fd` was opened.
    std::function<bool(int fd)> flushFileSystem;
    // Writes all `length` bytes at `offset` of the open file `fd`, going on
    // after short writes and interruptions.
    std::function<bool(int fd, const char* data, qint64 length, qint64 offset)> writeAt;

    // The same steps on the entries `name` of guarded folders.
    std::function<bool(const GuardedFolder& folder, const QString& name, const QByteArray& bytes)> writeFlushedIn;
    std::function<bool(const GuardedFolder& from, const QString& name, const GuardedFolder& to, const QString& newName)>
        renameBetween;
    std::function<bool(const GuardedFolder& folder, const QString& name)> removeIn;
    std::function<bool(const GuardedFolder& folder)> flushFolder;

    // Makes `name` in the open folder `folderFd` (AT_FDCWD: a path) a new
    // file opened with `flags`, after removing whatever stood at the name
    // (posix_file::createFresh); -1 with errno when it cannot.
    std::function<int(int folderFd, const char* name, int flags, mode_t mode)> createNew;

    static FileSteps real();
    // The real steps without any flush to disk.
    static FileSteps unflushed();
};

} // namespace vd
