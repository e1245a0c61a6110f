// Holds the pointer in the window of the program it rests on while the
// program's windows are restacked.
#pragma once

#include <xcb/xcb.h>

#include <vector>

namespace platform::shell::x11 {

// A window manager whose focus follows the pointer (jwm's default) gives the
// focus to whatever window comes under the pointer. When the program leaves
// the focus to another program, the window manager may carry the program's
// dialogs down with the interface in several steps, one of which lays the
// interface over the dialog the pointer rests on: each step would hand the
// program the focus back. While the pointer is held by the window it rests
// on, the window manager is told of no window passing under it; released
// once the stacking has settled with that window still under it, it is told
// of nothing either.
class PointerHold {
public:
    PointerHold() = default;
    PointerHold(const PointerHold&) = delete;
    PointerHold& operator=(const PointerHold&) = delete;

    // Holds the pointer when it rests on one of `windows` (the windows' own
    // X windows); does nothing when it rests elsewhere, or when another
    // program holds it.
    void take(xcb_connection_t* connection, const std::vector<xcb_window_t>& windows);
    void release(xcb_connection_t* connection);
    bool held() const { return m_held; }

private:
    bool m_held = false;
};

} // namespace platform::shell::x11
