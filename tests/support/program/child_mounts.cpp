#include "tests/support/program/child_mounts.h"

#include "vd/core/raw_folder_entries.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace child_mounts {
namespace {

using vd::raw_folder::forEachEntry;

// The bytes a copy of the tree below the open folder `folder` takes, in
// whole pages.
std::uint64_t treeBytes(int folder)
{
    std::uint64_t bytes = 4096;
    forEachEntry(folder, [&](const char* name, unsigned char type) {
        struct stat status {};
        if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return true;
        bytes += (static_cast<std::uint64_t>(status.st_size) + 4095) / 4096 * 4096 + 4096;
        if (type == DT_DIR) {
            const int below = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (below >= 0) {
                bytes += treeBytes(below);
                ::close(below);
            }
        }
        return true;
    });
    return bytes;
}

bool copyFile(int from, int to, const char* name, mode_t mode)
{
    const int in = ::openat(from, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const int out = ::openat(to, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    bool copied = in >= 0 && out >= 0;
    char buffer[8192];
    for (long read = 0; copied && (read = ::read(in, buffer, sizeof buffer)) != 0;)
        copied = read > 0 && ::write(out, buffer, static_cast<std::size_t>(read)) == read;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return copied;
}

// Copies the tree below the open folder `from` into the open folder `to`:
// folders, files and links, with their modes.
bool copyTree(int from, int to)
{
    return forEachEntry(from, [&](const char* name, unsigned char) {
        struct stat status {};
        if (::fstatat(from, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        if (S_ISLNK(status.st_mode)) {
            char target[4096];
            const long length = ::readlinkat(from, name, target, sizeof target - 1);
            if (length < 0)
                return false;
            target[length] = '\0';
            return ::symlinkat(target, to, name) == 0;
        }
        if (S_ISREG(status.st_mode))
            return copyFile(from, to, name, status.st_mode & 07777);
        if (!S_ISDIR(status.st_mode))
            return ::mknodat(to, name, status.st_mode, status.st_rdev) == 0;
        if (::mkdirat(to, name, status.st_mode & 07777) != 0)
            return false;
        const int below = ::openat(from, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int copy = ::openat(to, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const bool copied = below >= 0 && copy >= 0 && copyTree(below, copy);
        if (below >= 0)
            ::close(below);
        if (copy >= 0)
            ::close(copy);
        return copied && ::fchmodat(to, name, status.st_mode & 07777, 0) == 0;
    });
}

// Writes into a new file of the open folder `folder` until no byte more
// fits, then gives back `room` bytes of it.
bool fillUp(int folder, std::uint64_t room)
{
    const int filler = ::openat(folder, ".filler", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (filler < 0)
        return false;
    static const char zeros[65536] = {};
    for (std::size_t chunk = sizeof zeros; chunk > 0; chunk /= 16) {
        while (::write(filler, zeros, chunk) == static_cast<long>(chunk)) {
        }
    }
    bool full = errno == ENOSPC;
    struct stat status {};
    if (full && room > 0)
        full = ::fstat(filler, &status) == 0 && static_cast<std::uint64_t>(status.st_size) >= room
               && ::ftruncate(filler, status.st_size - static_cast<off_t>(room)) == 0;
    ::close(filler);
    return full;
}

// The decimal digits of `number` at the end of `text`, after its current end.
void appendNumber(char* text, std::uint64_t number)
{
    char* end = text;
    while (*end != '\0')
        ++end;
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0)
        *end++ = digits[--count];
    *end = '\0';
}

// Appends `tail` to the text `text`, which holds `room` bytes; false when it
// does not fit.
bool append(char* text, std::size_t room, const char* tail)
{
    std::size_t end = 0;
    while (text[end] != '\0')
        ++end;
    for (; *tail != '\0'; ++tail) {
        if (end + 1 >= room)
            return false;
        text[end++] = *tail;
    }
    text[end] = '\0';
    return true;
}

// The folder of the full file system that holds the copy; the filler lies
// beside it, out of the program's reach: a program that empties a folder
// of its own (a staging folder, say) does not free the space.
constexpr char kCopy[] = "copy";

// The folder to mount over and the bytes its file system keeps free.
struct FullMount {
    const char* folder;
    std::uint64_t room;
};

// Mounts the full file system over `folder` in the calling process's
// namespace: a small file system with a copy of the folder and a filler
// that takes the rest but `room` bytes, whose copy is then mounted over the
// folder. The copy recurses as deep as the tree, a few pages of stack a level.
bool mountFullHere(const char* folder, std::uint64_t room)
{
    const int old = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (old < 0 || ::fstat(old, &status) != 0)
        return false;
    const mode_t mode = status.st_mode & 07777;
    // Room for the copy and a little more, so that the filler takes the rest.
    char options[64] = "mode=0";
    appendNumber(options, (mode >> 6) & 7);
    appendNumber(options, (mode >> 3) & 7);
    appendNumber(options, mode & 7);
    append(options, sizeof options, ",size=");
    appendNumber(options, treeBytes(old) + room + 65536);
    // Read from the start again for the copy.
    ::lseek(old, 0, SEEK_SET);
    char copyPath[4096] = "";
    bool made = append(copyPath, sizeof copyPath, folder) && append(copyPath, sizeof copyPath, "/")
                && append(copyPath, sizeof copyPath, kCopy) && ::mount("tmpfs", folder, "tmpfs", 0, options) == 0;
    const int full = made ? ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
    made = full >= 0 && ::mkdirat(full, kCopy, mode) == 0 && ::fchmodat(full, kCopy, mode, 0) == 0;
    const int copy = made ? ::openat(full, kCopy, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
    made = copy >= 0 && copyTree(old, copy) && fillUp(full, room)
           && ::mount(copyPath, folder, nullptr, MS_BIND, nullptr) == 0;
    ::close(old);
    for (const int descriptor : {full, copy})
        if (descriptor >= 0)
            ::close(descriptor);
    return made;
}

// The stack of the process that makes the full file system. The process
// that mounts may have only a few kilobytes of stack: one started through
// vfork runs on a small part of its suspended parent's stack, and
// overrunning it overwrites the parent's frames.
alignas(64) char fillerStack[256 * 1024];

int mountFullAsProcess(void* mount)
{
    const auto* full = static_cast<const FullMount*>(mount);
    return mountFullHere(full->folder, full->room) ? 0 : 1;
}

bool mountFullBut(const char* folder, std::uint64_t room)
{
    // A process of its own in this namespace, with memory of its own (the
    // filler's stack is its copy) and no signal at its end.
    FullMount mount{folder, room};
    const pid_t filler = ::clone(mountFullAsProcess, fillerStack + sizeof fillerStack, 0, &mount);
    int status = 0;
    return filler > 0 && ::waitpid(filler, &status, __WALL) == filler && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool ownNamespace()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool bindReadOnly(const char* folder)
{
    return ::mount(folder, folder, nullptr, MS_BIND, nullptr) == 0
           && ::mount(nullptr, folder, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool mountFull(const char* folder) { return mountFullBut(folder, 0); }

bool mountNearlyFull(const char* folder) { return mountFullBut(folder, kNearlyFullRoom); }

bool mountReadOnly(const char* folder) { return ownNamespace() && bindReadOnly(folder); }

bool mayMount(bool (*mount)(const char*), const char* folder)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(ownNamespace() && mount(folder) ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace child_mounts
