// The count of live objects and locks of one library or program. Compiled
// into each of them (hidden symbols).
#include "platform/com/module_count.h"

#include <atomic>

namespace platform::com {

namespace {
std::atomic<long> s_liveObjectsAndLocks{0};
}

void moduleCountIncrement() { ++s_liveObjectsAndLocks; }
void moduleCountDecrement() { --s_liveObjectsAndLocks; }
long moduleCount() { return s_liveObjectsAndLocks.load(); }

} // namespace platform::com
