// The downloader asked to stop by SIGTERM, SIGINT or SIGHUP (a log-out, a
// kill, Ctrl+C in a terminal) ends its run as the program ends any run:
// every waiting loop and window is left, the windows go, and when the
// application object goes the transfer library cancels the unfinished
// downloads and removes their partial files. The process then ends by the
// signal it was sent. A second signal ends it at once.
#pragma once

namespace pullwick {

// Turns the three signals into an end of the run; needs the application
// object.
void endOnSignals();

// After the application object has gone: ends the process by the signal
// that ended the run; nothing when no signal did.
void passOnEndingSignal();

} // namespace pullwick
