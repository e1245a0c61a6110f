// The count of live objects and locks of one library or program. Compiled
// into each of them (hidden symbols), see object_base.h.
#include "platform/com/object_base.h"

namespace platform::com {

namespace {
std::atomic<long> s_liveObjectsAndLocks{0};
}

void moduleCountIncrement() { ++s_liveObjectsAndLocks; }
void moduleCountDecrement() { --s_liveObjectsAndLocks; }
long moduleCount() { return s_liveObjectsAndLocks.load(); }

} // namespace platform::com
