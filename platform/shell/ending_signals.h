// The requests that a program end, sent as signals: SIGTERM (the session at
// log-out, `kill`), SIGHUP (the session or the terminal gone; a log-out often
// sends it right after SIGTERM) and SIGINT (Ctrl+C in a terminal). Each is
// turned into a call on the event loop, where the program can save and close
// as it does for its own exit, instead of ending the process at once.
//
// The request is also noted at once, in the signal handler itself, so that
// long work polls it at its safe points (endingRequested) and stops there,
// even while it lets no event run.
#pragma once

#include <functional>

namespace platform::shell {

// From now on SIGTERM, SIGHUP and SIGINT call `end` with the signal's number
// once the event loop runs; signals that arrive together or while `end`
// runs make one call, with the first of them; one that comes after `end` has
// returned calls it again. The same kind of signal a second time ends the
// process at once by its own action, should the orderly end hang: the
// program replaces every data file whole in one step, so none is left
// half-written. Needs the application object; call once.
void onEndingSignals(std::function<void(int signal)> end);

// Whether the program has been asked to end by something the user did not
// choose in it: an ending signal, or the display gone (requestEnding). Any
// thread may ask; long work stops at its next safe point once it is set.
bool endingRequested();
// Notes that the program is to end; safe in a signal handler.
void requestEnding();

} // namespace platform::shell
