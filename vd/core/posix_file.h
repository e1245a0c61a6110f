// The few POSIX file steps that the durable writes share: an open that
// retries when a signal interrupts it, the creation of a new file at a
// temporary name, a write of a whole buffer, the flush of a folder's entries
// after a rename, the listing and removal of folder entries, and a
// descriptor that closes itself.
#pragma once

#include <QByteArray>

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace vd::posix_file {

// An open descriptor, closed when it goes; a negative one holds nothing.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// ::open with O_CLOEXEC, tried again while a signal interrupts it.
int openRetrying(const char* path, int flags, mode_t mode = 0);
// Writes all `length` bytes, going on after short writes and interruptions.
bool writeAll(int fd, const char* data, qint64 length);
// The same at `offset` of the file (pwrite), leaving the file offset alone.
bool writeAllAt(int fd, const char* data, qint64 length, qint64 offset);
// Reads up to `length` bytes at `offset` of the file (pread), going on after
// short reads and interruptions: fewer only at the end of the file. The
// count read, or -1 with errno set when a read fails.
qint64 readAllAt(int fd, char* out, qint64 length, qint64 offset);
// Which side of a copy failed.
enum class CopySide { Reading, Writing };
// Copies what is left to read of `from` into `to`, to the end of `from`. On
// a failure errno is set and `failed`, when given, tells whether the read of
// `from` or the write of `to` failed.
bool copyAll(int from, int to, CopySide* failed = nullptr);
// Copies `length` bytes at `offset` of `from` to `toOffset` of `to`, within
// the kernel where the file system allows, leaving both file offsets alone.
// False when a byte cannot be read (also past the end of `from`) or written.
bool copyRange(int from, qint64 offset, qint64 length, int to, qint64 toOffset);
// Makes the folder's entries (the renames just done) reach the disk.
bool flushFolder(const QByteArray& folder);
// The names of the entries of the open folder, but "." and "..".
std::vector<std::string> entryNames(int folderFd);
// The same with the names of the plain files alone (a link is not
// followed): the listing's own entry types where the file system gives
// them, one look at an entry only where it does not.
std::vector<std::string> fileEntryNames(int folderFd);
// Removes everything inside the open folder: a link is removed, never
// followed, and a subfolder is emptied through its own entries. True when
// everything went.
bool emptyFolder(int folderFd);
// Removes the entry `name` of the open folder `folderFd` (AT_FDCWD: a path
// from the current folder), whatever it is: a file or a link goes, never
// followed; a folder is emptied as above and goes. A missing entry counts
// as removed.
bool removeEntry(int folderFd, const char* name);
// Creates `name` in `folderFd` (as above) as a new file, opened with `flags`
// (O_WRONLY, O_RDWR), after removing whatever stood at the name: the file is
// made with O_CREAT | O_EXCL | O_NOFOLLOW, so that no link planted at the
// name, before the removal or after it, is ever followed. -1 with errno set
// when it cannot be made.
int createFresh(int folderFd, const char* name, int flags, mode_t mode);

} // namespace vd::posix_file
