#include "tests/tools/forked_runs.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vd_tools {
namespace {

using Clock = std::chrono::steady_clock;

struct Child {
    ForkedRun* run = nullptr;
    pid_t pid = -1;
    int output = -1; // read end of the child's standard output
    int exit = -1;   // readable once the child has ended
    Clock::time_point deadline;
};

[[noreturn]] void fail(const char* what)
{
    std::perror(what);
    std::exit(2);
}

// Starts `run` in a child that leads a process group of its own (so that
// the processes it starts can be ended with it) and writes to a pipe.
Child start(ForkedRun& run, int deadlineMs)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        fail("pipe");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        fail("fork");
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(ends[1], STDOUT_FILENO);
        const int status = run.work();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    ::setpgid(pid, pid);
    ::close(ends[1]);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    const int exit = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (exit < 0)
        fail("pidfd_open");
    return {&run, pid, ends[0], exit, Clock::now() + std::chrono::milliseconds(deadlineMs)};
}

// Takes what waits on the child's output; the processes it started may hold
// the pipe open after it has ended, so the end of the child is not the end
// of the pipe.
void drain(const Child& child)
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(child.output, buffer, sizeof buffer);
        if (got > 0)
            child.run->output.append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            return;
    }
}

// Ends the child's process group (killing the child too when `overdue`)
// and records how the child ended.
void reap(const Child& child, bool overdue)
{
    if (overdue)
        ::kill(child.pid, SIGKILL);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    drain(child);
    ::kill(-child.pid, SIGKILL);
    ::close(child.output);
    ::close(child.exit);
    child.run->exited = !overdue && WIFEXITED(status);
    child.run->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

void runForked(std::vector<ForkedRun>& runs, int parallel, int deadlineMs,
               const std::function<void(const ForkedRun&)>& ended)
{
    std::vector<bool> done(runs.size(), false);
    std::size_t next = 0;
    std::size_t reported = 0;
    std::vector<std::pair<std::size_t, Child>> running;
    while (reported < runs.size()) {
        while (next < runs.size() && static_cast<int>(running.size()) < parallel) {
            running.emplace_back(next, start(runs[next], deadlineMs));
            ++next;
        }
        std::vector<pollfd> watched;
        Clock::time_point soonest = Clock::time_point::max();
        for (const auto& [index, child] : running) {
            watched.push_back({child.output, POLLIN, 0});
            watched.push_back({child.exit, POLLIN, 0});
            soonest = std::min(soonest, child.deadline);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now()).count();
        if (::poll(watched.data(), watched.size(), static_cast<int>(std::max<long long>(wait, 0) + 1)) < 0 &&
            errno != EINTR)
            fail("poll");
        for (std::size_t k = 0; k < running.size();) {
            const auto& [index, child] = running[k];
            drain(child);
            const bool exited = (watched[2 * k + 1].revents & POLLIN) != 0;
            const bool overdue = !exited && Clock::now() >= child.deadline;
            if (!exited && !overdue) {
                ++k;
                continue;
            }
            reap(child, overdue);
            done[index] = true;
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
            watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(2 * k),
                          watched.begin() + static_cast<std::ptrdiff_t>(2 * k + 2));
        }
        for (; reported < runs.size() && done[reported]; ++reported)
            ended(runs[reported]);
    }
}

} // namespace vd_tools
