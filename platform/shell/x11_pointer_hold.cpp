#include "platform/shell/x11_pointer_hold.h"

#include "platform/shell/x11_window_stack.h"

#include <algorithm>
#include <cstdlib>

namespace platform::shell::x11 {
namespace {

// The deepest window the pointer is in, from the root down; none when the
// pointer is on another screen.
xcb_window_t windowUnderPointer(xcb_connection_t* connection)
{
    xcb_window_t window = rootOf(connection);
    for (;;) {
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr);
        if (!reply)
            return XCB_WINDOW_NONE;
        const bool sameScreen = reply->same_screen;
        const xcb_window_t child = reply->child;
        std::free(reply);
        if (!sameScreen)
            return XCB_WINDOW_NONE;
        if (child == XCB_WINDOW_NONE)
            return window;
        window = child;
    }
}

} // namespace

void PointerHold::take(xcb_connection_t* connection, const std::vector<xcb_window_t>& windows)
{
    if (m_held || !connection)
        return;
    const xcb_window_t under = windowUnderPointer(connection);
    if (std::find(windows.begin(), windows.end(), under) == windows.end())
        return;
    // Held in the very window the pointer is in, so that taking and
    // releasing it tell no window of a crossing. No event is asked for: the
    // program has nothing to learn from the pointer meanwhile.
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, under, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_WINDOW_NONE,
                         XCB_CURSOR_NONE, XCB_CURRENT_TIME),
        nullptr);
    m_held = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
}

void PointerHold::release(xcb_connection_t* connection)
{
    if (!m_held)
        return;
    m_held = false;
    if (connection) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

} // namespace platform::shell::x11
