// The desktop's request that the program end: SIGTERM, which the session
// sends its programs when the user logs out (and `kill` sends by default).
// The signal is turned into a call on the event loop, where the program can
// save and close as it does for its own exit.
#pragma once

#include <functional>

namespace platform::shell {

// From now on SIGTERM calls `end` once the event loop runs, instead of
// ending the process at once. Call once, after start-up.
void onTerminationRequest(std::function<void()> end);

} // namespace platform::shell
