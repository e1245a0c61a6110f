// The X display going away under the running program: a log-out that ends
// the X server, or the server's crash.
//
// The toolkit's X layer then ends the process itself: it warns "The X11
// connection broke ..." and calls exit(1) from inside its event handling.
// The exit handlers that follow would destroy what the program still holds
// (windows, widgets, loaded modules) after the toolkit's own state, and the
// process would crash with nothing saved. Instead the program is told first,
// on the main thread, while the toolkit still lives; what it does then must
// need no display (saving its data does not). The process then ends at once
// with kDisplayLostStatus, and no exit handler runs.
#pragma once

#include <functional>

namespace platform::shell {

// Prepares the connection the toolkit opens to the X display; called before
// the application object. The toolkit draws a window through an image it
// hands the X server; with the server's shared memory, the server answers
// each new image with the memory's file descriptor passed over the
// connection. On a busy machine such an answer has come without its
// descriptor (once in about a hundred loaded starts), and libxcb closes the
// connection ("Error during FD passing"): the program ended as if its
// display had gone. Images go over the connection itself instead, so that
// no answer on it carries a descriptor.
void prepareDisplayConnection();

// The status of a process that ended because its display went away
// (sysexits' EX_UNAVAILABLE: a service it needs is gone).
inline constexpr int kDisplayLostStatus = 69;

// From now on, when the connection to the X display breaks, `end` runs once
// on the main thread and the process then ends with kDisplayLostStatus; a
// thread other than the main one that meets the broken connection hands the
// end to the main thread and ends the process once `end` has saved (see
// displayLossSaved), or at once should the main thread not begin the end
// within seconds (it is then waiting on such a thread). A later call
// replaces `end`; an empty `end` ends the process alone. Needs the
// application object; off X (the offscreen platform) nothing ever happens.
void onDisplayLost(std::function<void()> end);

// Said by the end without a display once it has saved what must outlive the
// process: the rest of it may be cut short from then on.
void displayLossSaved();

// Whether the display has gone: the program is ending without it, and no
// window can be shown any more.
bool displayLost();

// Whether the connection to the X display has broken, though the program
// may not have heard of it yet (it hears when it next handles its events):
// work that lets no event run asks this at its safe points. Off X, false.
bool displayConnectionBroken();

// Whether the program can still show a window: it has an application with a
// display, and on X its connection is unbroken (it can break before the
// program hears of it).
bool displayConnected();

} // namespace platform::shell
