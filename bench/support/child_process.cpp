/*
 * Starts a program, waits for it and measures what it used. runProcess turns its string lists into
 * the null-ended pointer arrays posix_spawnp takes, then converts the usage wait4 reports into
 * milliseconds and megabytes.
 */
#include "bench/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace vd::bench {
namespace {

double milliseconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// The pointers lead into `texts`, which has to outlive them unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::vector<std::string> currentEnvironment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    return environment;
}

bool runProcess(const std::vector<std::string>& arguments, std::vector<std::string> environment, ProcessUse* use)
{
    std::vector<std::string> argumentTexts = arguments;
    const std::vector<char*> argv = pointersTo(argumentTexts);
    const std::vector<char*> envp = pointersTo(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 alone is redirected; error output still goes where the parent's goes.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    // wait4 gives this child's usage alone, not the sum over earlier children.
    if (::wait4(pid, &status, 0, &usage) != pid)
        return false;
    if (use) {
        use->userMs = milliseconds(usage.ru_utime);
        use->systemMs = milliseconds(usage.ru_stime);
        use->minorFaults = static_cast<double>(usage.ru_minflt);
        // Linux counts ru_maxrss in kilobytes: 51200 becomes 50 MB.
        use->peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    // A child ended by a signal counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace vd::bench
