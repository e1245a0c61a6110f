// The running-instance marker "VD_APP_RUNNING": a per-user lock that the main
// program holds while it runs and that other processes (the launcher, a
// second start of the program) can test. It is an flock on a file in the
// user's runtime folder, so the kernel drops it when the process ends, also
// after a crash or kill -9. The runtime folder must be the user's own (mode
// 0700, no link); when it is not, every process of the user falls back to
// the same fixed folder "vendrel-<uid>" in the temporary or the cache folder.
#pragma once

#include <QString>

namespace platform::shell {

class InstanceMarker {
public:
    // The lock file of the marker `name` in the user's runtime folder; empty
    // when no folder of the user's own can be had.
    static QString lockFilePath(const QString& name);

    // Takes the marker for this process. True when this process now holds it
    // (also when it held it already); false when another process holds it.
    static bool acquire(const QString& name);
    // Gives the marker up (normal end of the program).
    static void release(const QString& name);
    // True when this process holds the marker.
    static bool heldHere(const QString& name);
    // True when a process other than this one holds the marker, or when the
    // marker cannot be tested.
    static bool heldByAnotherProcess(const QString& name);
};

} // namespace platform::shell
