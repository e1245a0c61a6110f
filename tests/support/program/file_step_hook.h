// The program's file steps with a call before each one: tests count the
// steps of a write, or kill the process before the n-th of them.
#pragma once

#include "vd/core/file_steps.h"

#include <functional>

namespace vd::testing_steps {

inline FileSteps beforeEachStep(std::function<void()> hook)
{
    const FileSteps real = FileSteps::real();
    FileSteps hooked = real;
    hooked.writeFlushed = [=](const QString& path, const QByteArray& bytes) { return hook(), real.writeFlushed(path, bytes); };
    hooked.rename = [=](const QString& from, const QString& to) { return hook(), real.rename(from, to); };
    hooked.remove = [=](const QString& path) { return hook(), real.remove(path); };
    hooked.syncFolder = [=](const QString& folder) { return hook(), real.syncFolder(folder); };
    hooked.flushFile = [=](int fd) { return hook(), real.flushFile(fd); };
    hooked.flushFileSystem = [=](int fd) { return hook(), real.flushFileSystem(fd); };
    return hooked;
}

} // namespace vd::testing_steps
