// The running-instance markers of one installation: "VD_APP_RUNNING", which
// the main program holds while it runs and other processes (the launcher, a
// second start of the program) test, and the launcher's own. A marker is a
// lock of the open file "<name>.lock" (fcntl's F_OFD_SETLK), which a test
// reads without taking, in a folder of the installation that the
// caller has opened and checked and hands over as an open descriptor, so
// every program of the installation meets on the same file whatever its
// environment says, and the lock file is opened relative to that folder,
// never through a link. The kernel drops the lock when the process ends,
// also after a crash or kill -9.
#pragma once

#include <QString>

namespace platform::shell {

struct MarkerState {
    enum Kind {
        Free,          // no process holds the marker
        HeldHere,      // this process holds it
        HeldByAnother, // another process holds it
        Unusable,      // it cannot be taken or tested; `reason` says why
    };
    Kind kind = Free;
    QString reason;
};

class InstanceMarker {
public:
    // Takes the marker `name` in the open folder `folder` for this process:
    // HeldHere when this process now holds it (also when it held it
    // already), HeldByAnother, or Unusable.
    static MarkerState acquire(int folder, const QString& name);
    // Gives the marker up (normal end of the program).
    static void release(const QString& name);
    // True when this process holds the marker.
    static bool heldHere(const QString& name);
    // Whether anyone holds the marker `name` in `folder`, without taking it.
    static MarkerState test(int folder, const QString& name);
};

} // namespace platform::shell
