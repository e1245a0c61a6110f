// The program's file steps with a call before each one: tests count the
// steps of a write, or kill the process before the n-th of them, or in the
// middle of an add at the end of a file.
#pragma once

#include "vd/core/file_steps.h"
#include "vd/core/seams_context.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

namespace vd::testing_steps {

// `hook` is shared by every step, so that a counter it holds counts them all.
inline FileSteps beforeEachStep(std::function<void()> each)
{
    const auto shared = std::make_shared<std::function<void()>>(std::move(each));
    const auto hook = [shared] { (*shared)(); };
    const FileSteps real = FileSteps::real();
    FileSteps hooked = real;
    hooked.writeFlushed = [=](const QString& path, const QByteArray& bytes) { return hook(), real.writeFlushed(path, bytes); };
    hooked.rename = [=](const QString& from, const QString& to) { return hook(), real.rename(from, to); };
    hooked.remove = [=](const QString& path) { return hook(), real.remove(path); };
    hooked.syncFolder = [=](const QString& folder) { return hook(), real.syncFolder(folder); };
    hooked.flushFile = [=](int fd) { return hook(), real.flushFile(fd); };
    hooked.flushFileSystem = [=](int fd) { return hook(), real.flushFileSystem(fd); };
    hooked.writeAt = [=](int fd, const char* data, qint64 length, qint64 offset) {
        return hook(), real.writeAt(fd, data, length, offset);
    };
    hooked.writeFlushedIn = [=](const GuardedFolder& folder, const QString& name, const QByteArray& bytes) {
        return hook(), real.writeFlushedIn(folder, name, bytes);
    };
    hooked.renameBetween = [=](const GuardedFolder& from, const QString& name, const GuardedFolder& to,
                               const QString& newName) { return hook(), real.renameBetween(from, name, to, newName); };
    hooked.removeIn = [=](const GuardedFolder& folder, const QString& name) { return hook(), real.removeIn(folder, name); };
    hooked.flushFolder = [=](const GuardedFolder& folder) { return hook(), real.flushFolder(folder); };
    return hooked;
}

// While it lives, the program's file steps find the disk full: no new file
// can be made or written (ENOSPC), as on a full file system; renames,
// removals and flushes of what exists still work.
class DiskFull {
public:
    DiskFull()
    {
        FileSteps full = FileSteps::real();
        const auto noSpace = [] {
            errno = ENOSPC;
            return false;
        };
        full.writeFlushed = [=](const QString&, const QByteArray&) { return noSpace(); };
        full.writeFlushedIn = [=](const GuardedFolder&, const QString&, const QByteArray&) { return noSpace(); };
        full.writeAt = [=](int, const char*, qint64, qint64) { return noSpace(); };
        full.createNew = [](int, const char*, int, mode_t) {
            errno = ENOSPC;
            return -1;
        };
        seams().Files = full;
    }
    ~DiskFull() { seams().Files = FileSteps::real(); }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
};

// The program's file steps killing the process before the `n`-th of them
// (from 1), as a power cut or a kill at that moment would.
inline FileSteps killedBeforeStep(int n)
{
    return beforeEachStep([step = 0, n]() mutable {
        if (++step == n)
            ::raise(SIGKILL);
    });
}

// Runs `work` in a forked child of this process; true when the child was
// killed (SIGKILL) before it could end on its own.
inline bool killedInChild(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Runs `work` in a forked child whose file steps kill it before the `n`-th
// of them; true when it was killed there, false when the work ended first.
inline bool killedBeforeStepInChild(int n, const std::function<void()>& work)
{
    return killedInChild([&] {
        seams().Files = killedBeforeStep(n);
        work();
    });
}

// `steps` with the `n`-th write at an offset (records added at the end of a
// price file) cut short: it writes only its first `records` whole records of
// `recordLength` bytes (at least one, fewer than all) and then kills the
// process, as a kill in the middle of the write may, at a page boundary.
inline FileSteps killedPartWayThroughAnAdd(FileSteps steps, int n, double part, int recordLength)
{
    const auto count = std::make_shared<std::atomic<int>>(0);
    const auto write = steps.writeAt;
    steps.writeAt = [=](int fd, const char* data, qint64 length, qint64 offset) {
        if (++*count == n) {
            const qint64 records = length / recordLength;
            const qint64 kept = std::clamp<qint64>(qint64(part * double(records)), 1, std::max<qint64>(records - 1, 1));
            write(fd, data, kept * recordLength, offset);
            ::raise(SIGKILL);
        }
        return write(fd, data, length, offset);
    };
    return steps;
}

} // namespace vd::testing_steps
