// The desktop's panels (task bars, docks) kept below the program's
// full-screen interface while the program is in use.
//
// The program cannot hide another program's panel. A window manager keeps a
// full-screen window above its panels while that window, or a window
// transient for it, has the focus; some (icewm, xfwm4) only while the
// full-screen window itself has it. So while a window of the program has the
// focus, the interface's window asks for the layer above the panels (the
// layer hint, which the windows transient for it share; under xfwm4, which
// knows no such hint, the "above" state taken before going full screen), and
// gives it up as soon as another program takes the focus, going below that
// program's windows with every window of the program. Where the window
// system has no such hint (the offscreen platform) nothing happens.
#pragma once

class QWidget;

namespace platform::shell {

// From now on `interfaceWindow` stays above the panels while the program has
// the focus.
void keepPanelsBelow(QWidget& interfaceWindow);
// The interface's window lies in the ordinary layer again.
void releasePanels();

} // namespace platform::shell
