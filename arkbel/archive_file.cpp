/*
 * Keeps one POSIX descriptor and does all input and output at explicit offsets, so no shared file
 * position has to be maintained between calls. Objects come only from openExisting and create,
 * which fill the caller's pointer on success and leave it alone on failure. Writing and cutting
 * first consult the stored refusal, and they keep the cached length in step with the file.
 */
#include "arkbel/archive_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace arkbel {

ArchiveFile::~ArchiveFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {
// Whether the system refused to open a file for writing for want of access
// alone: the same file may still be opened for reading.
bool writeAccessRefused(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}
} // namespace

ZipStatus ArchiveFile::openExisting(const std::string& path, std::unique_ptr<ArchiveFile>& file)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return ZipStatus::fromErrno(errno);
    if (S_ISDIR(info.st_mode))
        return ZipStatus::fromErrno(EISDIR);
    // A fifo or a device is no archive: it is refused, never waited on.
    if (!S_ISREG(info.st_mode))
        return ZipStatus::fromErrno(EINVAL);
    // Only the owner's write bit counts, whoever runs the process: a file of mode 0444 is
    // read-only even for root, while 0644 owned by someone else goes on to the attempt below.
    const bool readOnly = (info.st_mode & S_IWUSR) == 0;
    int writeRefusal = EACCES;
    int fd = -1;
    if (!readOnly) {
        // O_NONBLOCK keeps the open from hanging if a fifo has taken the name since the stat.
        fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && !writeAccessRefused(errno))
            return ZipStatus::fromErrno(errno);
        // Keeps the exact reason, such as EROFS, for later writes to report; zero means the file
        // is writable. It must be read before another call changes errno.
        writeRefusal = fd < 0 ? errno : 0;
    }
    if (fd < 0)
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ZipStatus::fromErrno(errno);
    // The same check on what was opened, should the name have changed since.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ZipStatus::fromErrno(EINVAL);
    }
    file.reset(new ArchiveFile(fd, readOnly, writeRefusal));
    return ZipStatus::success();
}

ZipStatus ArchiveFile::create(const std::string& path, std::unique_ptr<ArchiveFile>& file)
{
    // The file is made new in its folder, opened once: whatever file or link
    // stood at the name is removed first, and the creation refuses a link
    // planted at the name meanwhile, so that an archive never lands in a
    // file elsewhere.
    const auto slash = path.rfind('/');
    // The slash stays with the folder so that "/a.zip" gives "/" and "a.zip"; "x/a.zip" gives "x/"
    // and "a.zip", and a bare "a.zip" uses ".". A path ending in a slash leaves an empty name and
    // is refused.
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return ZipStatus::fromErrno(EISDIR);
    // The check, the removal and the creation all work relative to this descriptor, so they act on
    // the same folder even if its path is renamed meanwhile.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return ZipStatus::fromErrno(errno);
    struct stat info {};
    int fd = -1;
    int error = 0;
    // Each step runs only if the one before found no error. A link to a folder is seen as a link
    // and removed, not taken for a folder; ENOENT only means that nothing stood at the name.
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (::unlinkat(folderFd, name.c_str(), 0) != 0 && errno != ENOENT)
        error = errno;
    else if ((fd = ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)) < 0)
        error = errno;
    ::close(folderFd);
    if (fd < 0)
        return ZipStatus::fromErrno(error);
    file.reset(new ArchiveFile(fd, false, 0));
    return ZipStatus::success();
}

long long ArchiveFile::readAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    // pread may return less than asked, so the loop goes on until the count is met or it returns 0
    // at the end. Asking for 100 bytes at offset 950 of a 1000-byte file returns 50.
    while (done < count) {
        const ssize_t n = ::pread(m_fd, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

bool ArchiveFile::readFullAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    return readAt(offset, buffer, count) == static_cast<long long>(count);
}

bool ArchiveFile::writeAt(std::uint64_t offset, const void* buffer, std::size_t count)
{
    return writeAt(offset, std::string_view(static_cast<const char*>(buffer), count), {});
}

bool ArchiveFile::writeAt(std::uint64_t offset, std::string_view first, std::string_view second)
{
    if (refusesWriting())
        return false;
    const std::size_t total = first.size() + second.size();
    std::size_t done = 0;
    while (done < total) {
        iovec parts[2];
        int count = 0;
        // Resumes after a partial write. With 30 bytes in first and 100 in second, done = 10
        // leaves 20 of first and all of second; done = 50 leaves only second, from byte 20 with 80
        // to go.
        if (done < first.size())
            parts[count++] = {const_cast<char*>(first.data() + done), first.size() - done};
        const std::size_t intoSecond = done > first.size() ? done - first.size() : 0;
        parts[count++] = {const_cast<char*>(second.data() + intoSecond), second.size() - intoSecond};
        const ssize_t n = ::pwritev(m_fd, parts, count, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of zero sets no errno, so one is supplied for the caller to report.
            if (n == 0)
                errno = ENOSPC;
            m_length.reset(); // some bytes may have gone in
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Writing inside the file leaves its length alone, writing past the end extends it: at length
    // 1000, 50 bytes at 100 keep 1000, while 50 at 980 make it 1030. An unknown length stays
    // unknown until size asks.
    if (m_length)
        m_length = std::max(*m_length, offset + total);
    return true;
}

bool ArchiveFile::refusesWriting() const
{
    if (m_writeRefusal == 0)
        return false;
    errno = m_writeRefusal;
    return true;
}

bool ArchiveFile::status(struct stat& info) const
{
    return ::fstat(m_fd, &info) == 0;
}

bool ArchiveFile::size(std::uint64_t& length)
{
    if (!m_length) {
        struct stat info {};
        if (!status(info))
            return false;
        m_length = static_cast<std::uint64_t>(info.st_size);
    }
    length = *m_length;
    return true;
}

bool ArchiveFile::truncate(std::uint64_t length)
{
    if (refusesWriting())
        return false;
    // Forgotten before the attempt, so a failed cut makes the next size call ask the system again.
    m_length.reset();
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        return false;
    m_length = length;
    return true;
}

} // namespace arkbel
