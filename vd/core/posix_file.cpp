/*
 * Wraps POSIX descriptor calls so that callers see whole operations: reads, writes and copies
 * continue after short transfers and interruptions, and removals work through a folder's entire
 * tree. Folder entries are addressed by name relative to an open folder descriptor, and symbolic
 * links among them are treated as entries, not followed. emptyFolder and removeEntry call each
 * other to descend, and createFresh relies on removeEntry to clear the name first. Failures come
 * back as false, -1 or an empty list.
 */
#include "vd/core/posix_file.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace vd::posix_file {

int openRetrying(const char* path, int flags, mode_t mode)
{
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from leaking into programs started later; `mode` matters
        // only when `flags` create a file.
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

namespace {
// The entries of the open folder, but "." and "..", that `take` keeps; it
// is handed each name and the type the listing gives (DT_UNKNOWN when none).
template <typename Take>
std::vector<std::string> listEntries(int folderFd, Take take)
{
    std::vector<std::string> names;
    // The listing gets a descriptor of its own, since reading it moves its
    // position and closing the listing closes it.
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!listing) {
        // fdopendir takes over the descriptor only when it succeeds, so after a failure it must be
        // closed here.
        if (listFd >= 0)
            ::close(listFd);
        // A folder that cannot be listed gives the same empty list as one without entries.
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && take(entry->d_name, entry->d_type))
            names.emplace_back(name);
    }
    ::closedir(listing);
    return names;
}
} // namespace

std::vector<std::string> entryNames(int folderFd)
{
    return listEntries(folderFd, [](const char*, unsigned char) { return true; });
}

std::vector<std::string> fileEntryNames(int folderFd)
{
    return listEntries(folderFd, [folderFd](const char* name, unsigned char type) {
        if (type != DT_UNKNOWN)
            return type == DT_REG;
        // Some file systems report no type in the listing, so the entry itself is asked; a link to
        // a regular file does not count as one.
        struct stat info {};
        return ::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
    });
}

namespace {
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
} // namespace

// Copies from the current position of `from` to its end. `failed`, which may be null, is set only
// on failure and tells which side broke.
bool copyAll(int from, int to, CopySide* failed)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            return true;
        if (got < 0 || !writeAll(to, buffer, got)) {
            if (failed)
                *failed = got < 0 ? CopySide::Reading : CopySide::Writing;
            return false;
        }
    }
}

namespace {
// The same through the process: read and written a block at a time.
bool copyRangeThroughBuffer(int from, qint64 offset, qint64 length, int to, qint64 toOffset)
{
    char buffer[1 << 16];
    for (qint64 done = 0; done < length;) {
        // Each read is capped at what remains, so nothing past the range is copied; a source that
        // ends early makes the copy fail.
        const ssize_t got = ::pread(from, buffer, static_cast<size_t>(std::min<qint64>(sizeof buffer, length - done)),
                                    offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !writeAllAt(to, buffer, got, toOffset + done))
            return false;
        done += got;
    }
    return true;
}
} // namespace

bool copyRange(int from, qint64 offset, qint64 length, int to, qint64 toOffset)
{
    // copy_file_range advances both offsets itself and leaves the descriptors' own positions
    // alone.
    loff_t in = offset, out = toOffset;
    for (qint64 left = length; left > 0;) {
        const ssize_t copied = ::copy_file_range(from, &in, to, &out, static_cast<size_t>(left), 0);
        if (copied < 0 && errno == EINTR)
            continue;
        // The kernel cannot copy between these two files, so the buffer takes over where it
        // stopped: after 100 of 300 bytes, `in` and `out` stand 100 further on and `left` is 200.
        if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            return copyRangeThroughBuffer(from, in, left, to, out);
        // Zero means the source ended before the range did; going on would loop forever.
        if (copied <= 0)
            return false;
        left -= copied;
    }
    return true;
}

bool emptyFolder(int folderFd)
{
    bool whole = true;
    // The names are collected before anything is deleted, so removal does not disturb the listing.
    // removeEntry stands before `&& whole` so that one failure does not stop the remaining entries
    // from being tried.
    for (const std::string& name : entryNames(folderFd))
        whole = removeEntry(folderFd, name.c_str()) && whole;
    return whole;
}

bool removeEntry(int folderFd, const char* name)
{
    struct stat info {};
    // An entry that is already gone counts as removed, here and in the unlinkat calls below.
    if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlinkat(folderFd, name, 0) == 0 || errno == ENOENT;
    // O_NOFOLLOW makes this fail if the name has become a link since the check above, so the
    // link's target is never emptied.
    const Descriptor sub(::openat(folderFd, name, kFolderFlags));
    const bool emptied = sub.get() >= 0 && emptyFolder(sub.get());
    // The removal is tried even when emptying failed, which still clears a folder that could not
    // be opened but is empty; the result is false all the same.
    return (::unlinkat(folderFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT) && emptied;
}

// Returns -1 when the old entry cannot be fully removed. O_EXCL then makes the open fail if
// something has taken the name again in between, so the descriptor always belongs to a newly made
// file.
int createFresh(int folderFd, const char* name, int flags, mode_t mode)
{
    if (!removeEntry(folderFd, name))
        return -1;
    int fd;
    do {
        fd = ::openat(folderFd, name, flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

namespace {
// Hands `step` what is left to write until it is all written, going on
// after short writes and interruptions; `step` returns what one call wrote.
template <typename Step>
bool writeEvery(const char* data, qint64 length, Step step)
{
    qint64 done = 0;
    while (done < length) {
        // The third argument lets positioned writes find their place: if 4 of 10 bytes went out,
        // the next call gets data + 4, size 6 and done 4. A zero length succeeds without any call.
        const ssize_t written = step(data + done, static_cast<size_t>(length - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        // A call that writes nothing counts as failure, or the loop might never end.
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}
} // namespace

bool writeAll(int fd, const char* data, qint64 length)
{
    return writeEvery(data, length, [fd](const char* from, size_t size, qint64) { return ::write(fd, from, size); });
}

bool writeAllAt(int fd, const char* data, qint64 length, qint64 offset)
{
    return writeEvery(data, length, [fd, offset](const char* from, size_t size, qint64 done) {
        return ::pwrite(fd, from, size, offset + done);
    });
}

qint64 readAllAt(int fd, char* out, qint64 length, qint64 offset)
{
    // A result below `length` means the file ended there; an error gives -1 even when some bytes
    // were already read into `out`.
    qint64 total = 0;
    while (total < length) {
        const ssize_t got = ::pread(fd, out + total, static_cast<size_t>(length - total), offset + total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

bool flushFolder(const QByteArray& folder)
{
    const int fd = openRetrying(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    // Syncing the folder makes the names created or renamed in it durable, which syncing a file
    // alone does not ensure. The close comes first in the return so that it runs even after a
    // failed sync.
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && flushed;
}

} // namespace vd::posix_file
