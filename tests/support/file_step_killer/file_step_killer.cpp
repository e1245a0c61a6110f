// Kills a program that a test starts before one of its file steps.
// Preloaded into the program (LD_PRELOAD), it counts the calls that create
// a new entry, rename one, remove one that exists, or flush a file or
// folder, in the folder that VD_STEP_ROOT names (and below). With VD_STEP_LOG it appends one line per
// step to that file ("<call> <path>"); with VD_KILL_AT_STEP=n it kills the
// program with SIGKILL before the n-th step. Programs the program starts do
// not inherit it.
//
// It also stands in for a disk that refuses the program's writes there. Its
// write steps are the creation of an entry (a file, a folder, a link), the
// opening of a file that exists to write it, a rename and a removal; with
// VD_WRITE_STEP_LOG each is appended to that file ("<kind> <path>", with
// " refused" when refused). Once the test's driver calls vdStepsArmRefusal
// (found with dlsym), the write steps are counted from there, and with
// VD_REFUSE_AT_STEP=n the n-th and every later one fails as the disk would
// refuse it: a new entry with ENOSPC, as a full disk; a file opened to be
// written, a rename or a removal with EPERM, as an immutable file or folder.
// vdStepsPutPlaceRight ends the refusal: the place is put right.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Settings {
    std::string root; // canonical, without a trailing "/"
    int logFd = -1;
    long killAt = 0;
    int writeLogFd = -1;
    long refuseAt = 0;
};

std::atomic<long> steps{0};
// The write steps since the refusal was armed; none counted before.
std::atomic<bool> armed{false};
std::atomic<long> writeSteps{0};
std::atomic<bool> putRight{false};

template <typename F> F next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The real call, looked up once: a program that forks may call it in a
// child while another thread held the loader's lock.
#define VD_REAL(type, name)                                  \
    ([]() {                                                   \
        static const auto function = next<type>(#name);       \
        return function;                                      \
    }())

const Settings& settings()
{
    static const Settings loaded = [] {
        Settings s;
        char resolved[PATH_MAX];
        if (const char* root = std::getenv("VD_STEP_ROOT"); root && ::realpath(root, resolved))
            s.root = resolved;
        if (const char* log = std::getenv("VD_STEP_LOG"))
            s.logFd = VD_REAL(int (*)(const char*, int, ...), open)(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (const char* at = std::getenv("VD_KILL_AT_STEP"))
            s.killAt = std::strtol(at, nullptr, 10);
        if (const char* log = std::getenv("VD_WRITE_STEP_LOG"))
            s.writeLogFd =
                VD_REAL(int (*)(const char*, int, ...), open)(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (const char* at = std::getenv("VD_REFUSE_AT_STEP"))
            s.refuseAt = std::strtol(at, nullptr, 10);
        return s;
    }();
    return loaded;
}

__attribute__((constructor)) void load()
{
    settings();
    ::unsetenv("LD_PRELOAD");
}

std::string linkTarget(const std::string& link)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

// The canonical path of the entry `name` in the folder `dirfd`: its folder
// resolved, its last name as it stands.
std::string entryPath(int dirfd, const char* name)
{
    std::string path = name;
    if (path.empty() || path[0] != '/') {
        const std::string folder = dirfd == AT_FDCWD ? linkTarget("/proc/self/cwd")
                                                     : linkTarget("/proc/self/fd/" + std::to_string(dirfd));
        path = folder + "/" + path;
    }
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved))
        return path;
    return std::string(resolved) + path.substr(slash);
}

std::string filePath(int fd)
{
    return linkTarget("/proc/self/fd/" + std::to_string(fd));
}

bool exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool belowRoot(const std::string& path)
{
    const std::string& root = settings().root;
    return !root.empty() && (path == root || path.compare(0, root.size() + 1, root + "/") == 0);
}

void logLine(int fd, const std::string& what, const std::string& path)
{
    if (fd < 0)
        return;
    const std::string& root = settings().root;
    const std::string relative = path == root ? std::string(".") : path.substr(root.size() + 1);
    const std::string line = what + " " + relative + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
}

// Counts the step when it acts below the root, and kills before the chosen one.
void step(const char* call, const std::string& path)
{
    if (!belowRoot(path))
        return;
    const long n = ++steps;
    logLine(settings().logFd, call, path);
    if (n == settings().killAt)
        ::raise(SIGKILL);
}

// Logs the write step `kind` when it acts below the root; true when it is
// refused, errno then `error`.
bool refused(const char* kind, const std::string& path, int error)
{
    if (!belowRoot(path))
        return false;
    const Settings& s = settings();
    const bool refuse = armed && s.refuseAt > 0 && ++writeSteps >= s.refuseAt && !putRight;
    logLine(s.writeLogFd, refuse ? std::string(kind) + " refused" : std::string(kind), path);
    if (refuse)
        errno = error;
    return refuse;
}

// An open that makes a new file, and a removal or a new folder, are steps;
// one that finds the file there, or nothing to remove, or the folder made
// already, changes nothing.
void creation(const std::string& path)
{
    if (!exists(path))
        step("create", path);
}

void removal(const std::string& path)
{
    if (exists(path))
        step("remove", path);
}

void folderCreation(const std::string& path)
{
    if (!exists(path))
        step("mkdir", path);
}

// The write step an open with `flags` of `path` takes: a new file made, or
// one that exists opened to be written; refused or not.
bool openRefused(const std::string& path, int flags)
{
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return refused("create", path, ENOSPC);
    const bool present = exists(path);
    if ((flags & O_CREAT) && !present)
        return refused("create", path, ENOSPC);
    if ((flags & O_ACCMODE) != O_RDONLY && present)
        return refused("write", path, EPERM);
    return false;
}

mode_t modeOf(int flags, va_list arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

} // namespace

extern "C" {

#define VD_OPEN_AT(name)                                                                          \
    int name(int dirfd, const char* path, int flags, ...)                                         \
    {                                                                                             \
        va_list arguments;                                                                        \
        va_start(arguments, flags);                                                               \
        const mode_t mode = modeOf(flags, arguments);                                             \
        va_end(arguments);                                                                        \
        const std::string entry = entryPath(dirfd, path);                                         \
        if (openRefused(entry, flags))                                                            \
            return -1;                                                                            \
        if (flags & O_CREAT)                                                                      \
            creation(entry);                                                                      \
        return VD_REAL(int (*)(int, const char*, int, ...), name)(dirfd, path, flags, mode);        \
    }
#define VD_OPEN(name)                                                                             \
    int name(const char* path, int flags, ...)                                                    \
    {                                                                                             \
        va_list arguments;                                                                        \
        va_start(arguments, flags);                                                               \
        const mode_t mode = modeOf(flags, arguments);                                             \
        va_end(arguments);                                                                        \
        const std::string entry = entryPath(AT_FDCWD, path);                                      \
        if (openRefused(entry, flags))                                                            \
            return -1;                                                                            \
        if (flags & O_CREAT)                                                                      \
            creation(entry);                                                                      \
        return VD_REAL(int (*)(const char*, int, ...), name)(path, flags, mode);                    \
    }

VD_OPEN(open)
VD_OPEN(open64)
VD_OPEN_AT(openat)
VD_OPEN_AT(openat64)

int rename(const char* from, const char* to)
{
    const std::string entry = entryPath(AT_FDCWD, to);
    if (refused("rename", entry, EPERM))
        return -1;
    step("rename", entry);
    return VD_REAL(int (*)(const char*, const char*), rename)(from, to);
}

int renameat(int fromFd, const char* from, int toFd, const char* to)
{
    const std::string entry = entryPath(toFd, to);
    if (refused("rename", entry, EPERM))
        return -1;
    step("rename", entry);
    return VD_REAL(int (*)(int, const char*, int, const char*), renameat)(fromFd, from, toFd, to);
}

int renameat2(int fromFd, const char* from, int toFd, const char* to, unsigned int flags)
{
    const std::string entry = entryPath(toFd, to);
    if (refused("rename", entry, EPERM))
        return -1;
    step("rename", entry);
    return VD_REAL(int (*)(int, const char*, int, const char*, unsigned int), renameat2)(fromFd, from, toFd, to, flags);
}

// A link gives a file a new name: how a file written unnamed first appears.
int link(const char* from, const char* to)
{
    const std::string entry = entryPath(AT_FDCWD, to);
    if (refused("create", entry, ENOSPC))
        return -1;
    creation(entry);
    return VD_REAL(int (*)(const char*, const char*), link)(from, to);
}

int linkat(int fromFd, const char* from, int toFd, const char* to, int flags)
{
    const std::string entry = entryPath(toFd, to);
    if (refused("create", entry, ENOSPC))
        return -1;
    creation(entry);
    return VD_REAL(int (*)(int, const char*, int, const char*, int), linkat)(fromFd, from, toFd, to, flags);
}

int unlink(const char* path)
{
    const std::string entry = entryPath(AT_FDCWD, path);
    if (exists(entry) && refused("remove", entry, EPERM))
        return -1;
    removal(entry);
    return VD_REAL(int (*)(const char*), unlink)(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    const std::string entry = entryPath(dirfd, path);
    if (exists(entry) && refused("remove", entry, EPERM))
        return -1;
    removal(entry);
    return VD_REAL(int (*)(int, const char*, int), unlinkat)(dirfd, path, flags);
}

int rmdir(const char* path)
{
    const std::string entry = entryPath(AT_FDCWD, path);
    if (exists(entry) && refused("remove", entry, EPERM))
        return -1;
    removal(entry);
    return VD_REAL(int (*)(const char*), rmdir)(path);
}

int mkdir(const char* path, mode_t mode)
{
    const std::string entry = entryPath(AT_FDCWD, path);
    if (!exists(entry) && refused("create", entry, ENOSPC))
        return -1;
    folderCreation(entry);
    return VD_REAL(int (*)(const char*, mode_t), mkdir)(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode)
{
    const std::string entry = entryPath(dirfd, path);
    if (!exists(entry) && refused("create", entry, ENOSPC))
        return -1;
    folderCreation(entry);
    return VD_REAL(int (*)(int, const char*, mode_t), mkdirat)(dirfd, path, mode);
}

int fsync(int fd)
{
    step("flush", filePath(fd));
    return VD_REAL(int (*)(int), fsync)(fd);
}

int fdatasync(int fd)
{
    step("flush", filePath(fd));
    return VD_REAL(int (*)(int), fdatasync)(fd);
}

int syncfs(int fd)
{
    step("flush", filePath(fd));
    return VD_REAL(int (*)(int), syncfs)(fd);
}

// Called by the test's driver: the write steps are counted from here.
void vdStepsArmRefusal()
{
    writeSteps = 0;
    putRight = false;
    armed = true;
}

// Called by the test's driver: no write step is refused from here.
void vdStepsPutPlaceRight()
{
    putRight = true;
}

} // extern "C"
