// Keeps the program's hidden windows off the screen. Some X window managers
// (icewm, jwm) that come to a window's request to be mapped only after the
// program has already hidden it again map it all the same, and it stays on
// the screen, empty, while the program holds it hidden: a progress window
// shown for a moment, say. Once such a window is mapped, and so managed, it
// is withdrawn again. Nothing is done off X.
#pragma once

namespace platform::ui::withdrawn_windows {

// Starts watching, once for the program; needs the application.
void install();

} // namespace platform::ui::withdrawn_windows
