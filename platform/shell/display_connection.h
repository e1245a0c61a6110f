// Whether the program still has a display to show windows on. On X the
// connection to the server breaks when the server ends (a log-out, a
// crash); no window can be made after that.
#pragma once

namespace platform::shell {

// True while the application's display is there: on X while its connection
// is unbroken; elsewhere while the application has a screen.
bool displayConnected();

} // namespace platform::shell
