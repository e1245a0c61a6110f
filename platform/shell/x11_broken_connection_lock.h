// The X library's lock of the display while a thread other than the main one
// meets the connection broken.
//
// The X library calls its handler of a broken connection with the display
// locked for the calling thread alone, as XLockDisplay locks it: every other
// thread's call of the library waits until the handler returns. The web
// engine's drawing thread meets the broken connection so, inside a drawing
// call, and hands the program's end to the main thread, never to return;
// the main thread's next call of the library (the toolkit flushes its
// requests as it handles its events) waited for that lock, so the end never
// began and the process ended without it when the hand-over gave up.
#pragma once

namespace platform::shell {

// From now on, a thread other than the main one that meets the broken
// connection gives up the display's lock before the toolkit's handler runs,
// so the main thread can meet the broken connection too and begin the end.
// Needs the application object; off X nothing happens.
void releaseDisplayLockOnBrokenConnection();

} // namespace platform::shell
