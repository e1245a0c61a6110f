// The program's connection to the X server and its screen's root window.
#pragma once

#include <xcb/xcb.h>

namespace platform::x11 {

// The application's connection; null off X (the offscreen platform) and
// before the application exists.
xcb_connection_t* connection();

xcb_window_t rootOf(xcb_connection_t* connection);

} // namespace platform::x11
