// The program's file steps with a call before each one: tests count the
// steps of a write, or kill the process before the n-th of them.
#pragma once

#include "vd/core/file_steps.h"

#include <functional>
#include <memory>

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
    hooked.writeFlushedIn = [=](const GuardedFolder& folder, const QString& name, const QByteArray& bytes) {
        return hook(), real.writeFlushedIn(folder, name, bytes);
    };
    hooked.renameBetween = [=](const GuardedFolder& from, const QString& name, const GuardedFolder& to,
                               const QString& newName) { return hook(), real.renameBetween(from, name, to, newName); };
    hooked.removeIn = [=](const GuardedFolder& folder, const QString& name) { return hook(), real.removeIn(folder, name); };
    hooked.flushFolder = [=](const GuardedFolder& folder) { return hook(), real.flushFolder(folder); };
    return hooked;
}

} // namespace vd::testing_steps
