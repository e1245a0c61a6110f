// The few POSIX file steps that the durable writes share: an open that
// retries when a signal interrupts it, a write of a whole buffer, the flush
// of a folder's entries after a rename, the listing of an open folder, and
// a descriptor that closes itself.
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
// Makes the folder's entries (the renames just done) reach the disk.
bool flushFolder(const QByteArray& folder);
// The names of the entries of the open folder, but "." and "..".
std::vector<std::string> entryNames(int folderFd);

} // namespace vd::posix_file
