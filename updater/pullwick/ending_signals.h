// The downloader asked to stop by SIGTERM, SIGINT or SIGHUP (a log-out, a
// kill, Ctrl+C in a terminal) ends its run as the program ends any run:
// every waiting loop and window is left, the windows go, and when the
// application object goes the transfer library cancels the unfinished
// downloads and removes their partial files. What the run had not done is
// said on standard error (the next run offers it again), and the process
// ends with status 0. The same signal a second time ends it at once.
//
// The display going away (a log-out that ends the X server) ends the run in
// the same way, except that the process ends at once after it, with the
// status that says why; the windows go last, and may be left to the
// process's end.
#pragma once

namespace pullwick {

// Turns the three signals into an end of the run; needs the application
// object.
void endOnSignals();

// After the run: when a signal ended it, says on standard error what the
// run had not done.
void tellWhatTheSignalCut();

// Ends the run as the display has gone: says what it had not done, and
// cancels the unfinished downloads, whose partial files go. Needs the
// application object, and runs no event loop.
void endWithoutDisplay();

// Then closes the windows, unless a box whose loop runs lower on the stack
// still uses them; may be cut short by the process's end.
void closeWindowsWithoutDisplay();

} // namespace pullwick
