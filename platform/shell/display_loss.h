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
// no answer on it carries a descriptor. A write to the connection after the
// server has gone fails (EPIPE) instead of ending the process by SIGPIPE.
void prepareDisplayConnection();

// The status of a process that ended because its display went away
// (sysexits' EX_UNAVAILABLE: a service it needs is gone).
inline constexpr int kDisplayLostStatus = 69;

// From now on, when the connection to the X display breaks, the program
// ends without it on the main thread, while the toolkit still lives, and the
// process then ends with kDisplayLostStatus. `save` runs first: it does,
// without a display, whatever must outlive the process (its data written,
// what was cut said on standard error), and from its return the end counts
// as saved. `release` runs next and lets go of what the program shows (its
// windows destroyed): it may be cut short anywhere, and nothing that must
// outlive the process belongs in it. A thread other than the main one that
// meets the broken connection (the web engine's drawing thread) hands the end
// to the main thread and never returns; it may hold a lock that destroying a
// window needs (the drawing thread holds the GL library's), so it ends the
// process as soon as the end has saved, or at once should the main thread
// not begin the end within seconds (it is then waiting on such a thread).
// A later call replaces both; an empty one does nothing. Needs the
// application object; off X (the offscreen platform) nothing ever happens.
void onDisplayLost(std::function<void()> save, std::function<void()> release = {});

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
