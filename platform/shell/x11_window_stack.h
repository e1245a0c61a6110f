// The X server's stacking of the top-level windows, read back, and the
// requests a program sends an EWMH window manager about its own windows.
#pragma once

#include "platform/x11/x11_connection.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform::shell::x11 {

using platform::x11::connection;
using platform::x11::rootOf;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// Sends the window manager a message about `window` (to the root window, as
// EWMH has it).
void sendToRoot(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                std::initializer_list<std::uint32_t> data);

// The window the window manager has made active, or none.
xcb_window_t activeWindow(xcb_connection_t* connection);

// Whether a panel lies over `window` and overlaps it: a shown top-level
// window above it that holds none of `ours` and is either the window
// manager's own (it holds no window the window manager manages: fluxbox's,
// icewm's and jwm's panels) or a dock (tint2, xfce4-panel).
bool panelOver(xcb_connection_t* connection, xcb_window_t window, const std::vector<xcb_window_t>& ours);

// Whether one of `ours` lies over `window` and overlaps it.
bool anyOver(xcb_connection_t* connection, xcb_window_t window, const std::vector<xcb_window_t>& ours);

} // namespace platform::shell::x11
