// The requests that a program end, sent as signals: SIGTERM (the session at
// log-out, `kill`), SIGHUP (the session or the terminal gone; a log-out often
// sends it right after SIGTERM) and SIGINT (Ctrl+C in a terminal). Each is
// turned into a call on the event loop, where the program can save and close
// as it does for its own exit, instead of ending the process at once.
#pragma once

#include <functional>

namespace platform::shell {

// What a further signal does while the end it asked for runs or after.
enum class RepeatedEndingSignal {
    // It asks for the end under way already: the end is never cut short
    // (the program saves its data on the way out).
    JoinsTheEnd,
    // A second signal of the same kind has its own action again and ends the
    // process at once, should the orderly end hang.
    EndsAtOnce,
};

// From now on SIGTERM, SIGHUP and SIGINT call `end` with the signal's number
// once the event loop runs; signals that arrive together make one call, with
// the first of them. Needs the application object; call once.
void onEndingSignals(std::function<void(int signal)> end, RepeatedEndingSignal repeated);

} // namespace platform::shell
