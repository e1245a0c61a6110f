/*
 * Makes a folder read-only through a private mount namespace, and tries this in a forked child so
 * the caller's own mounts stay unchanged.
 */
#include "tests/support/program/read_only_mount.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace read_only_mount {

bool mountReadOnly(const char* folder)
{
    // Private propagation comes before the bind, or the mount could spread to other namespaces;
    // read-only then needs the remount.
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount(folder, folder, nullptr, MS_BIND, nullptr) == 0
           && ::mount(nullptr, folder, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool mayMountReadOnly(const char* folder)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(mountReadOnly(folder) ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace read_only_mount
