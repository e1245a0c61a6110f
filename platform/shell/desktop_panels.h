// The desktop's panels (task bars, docks, trays) kept below the program's
// full-screen interface while the program is in use.
//
// The program cannot hide another program's panel. A window manager keeps a
// full-screen window above its panels while that window, or a window
// transient for it, has the focus; some only while the full-screen window
// itself has it. So while a window of the program has the focus, the
// interface's windows ask for the layer above the panels (the layer hint,
// which icewm and fluxbox follow, and the "above" state), and give it up as
// soon as another program takes the focus, going below that program's
// windows. The stacking is read back from the X server whenever it changes:
// where a panel still lies over the interface, the requests are made again;
// where a window of the program still lies over the program just
// activated, each window of the program is put right under it, as a pager
// asks, and where even that fails, the interface leaves full screen while
// the other program has the focus. Where the window system has no such
// hints (the offscreen platform) nothing happens.
#pragma once

#include <memory>

class QWidget;

namespace platform::shell {

// The program holds one guard while its interface is in use and destroys it
// with the rest of its state.
class PanelGuard {
public:
    PanelGuard();
    ~PanelGuard();
    PanelGuard(const PanelGuard&) = delete;
    PanelGuard& operator=(const PanelGuard&) = delete;

    // From now on `interfaceWindow` stays above the panels while the program
    // has the focus.
    void keepBelow(QWidget& interfaceWindow);
    // The interface's window lies in the ordinary layer again.
    void release();

private:
    class Follower;
    std::unique_ptr<Follower> m_follower;
};

} // namespace platform::shell
