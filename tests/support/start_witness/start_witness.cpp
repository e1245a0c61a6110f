// Records which running-instance markers were held at the moment a program
// that a test starts (the launcher) started another program. Preloaded into
// it (LD_PRELOAD), it looks, in the new process just before its exec, at
// each lock file that VD_WITNESS_MARKERS names (separated by ':'), and
// appends one line to the file that VD_WITNESS_LOG names:
// "<program> <lock file>=held|free ...". The starting program waits for the
// exec before it goes on, so the line tells what it held when it started
// the program, whatever the machine's speed. Programs the program starts do
// not inherit it.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Held when another open file holds a lock on the marker's file, asked as
// the programs ask, without taking any.
const char* markerState(const std::string& lockFile)
{
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return "absent";
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held ? "held" : "free";
}

void witness(const char* program)
{
    const char* markers = std::getenv("VD_WITNESS_MARKERS");
    const char* log = std::getenv("VD_WITNESS_LOG");
    if (!markers || !log)
        return;
    std::string line = program;
    std::string rest = markers;
    for (std::size_t end; !rest.empty(); rest = end == std::string::npos ? std::string() : rest.substr(end + 1)) {
        end = rest.find(':');
        const std::string lockFile = rest.substr(0, end);
        line += " " + lockFile + "=" + markerState(lockFile);
    }
    line += "\n";
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

using Execv = int (*)(const char*, char* const[]);
using Execve = int (*)(const char*, char* const[], char* const[]);

// The real calls, looked up at load: the exec comes in a child forked from
// a program with many threads, where the loader's lock may be held.
Execv realExecv = nullptr;
Execve realExecve = nullptr;

__attribute__((constructor)) void load()
{
    realExecv = reinterpret_cast<Execv>(::dlsym(RTLD_NEXT, "execv"));
    realExecve = reinterpret_cast<Execve>(::dlsym(RTLD_NEXT, "execve"));
    ::unsetenv("LD_PRELOAD");
}

} // namespace

extern "C" {

int execv(const char* path, char* const argv[])
{
    witness(path);
    return realExecv(path, argv);
}

int execve(const char* path, char* const argv[], char* const envp[])
{
    witness(path);
    return realExecve(path, argv, envp);
}

} // extern "C"
