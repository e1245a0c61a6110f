#include "platform/shell/x11_pointer_hold.h"

#include "platform/shell/x11_window_stack.h"

#include <algorithm>
#include <cstdlib>

namespace platform::shell::x11 {
namespace {

// The windows the pointer is in, from the root's child down to the deepest;
// none when the pointer is on another screen.
std::vector<xcb_window_t> windowsUnderPointer(xcb_connection_t* connection)
{
    std::vector<xcb_window_t> path;
    xcb_window_t window = rootOf(connection);
    for (;;) {
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr);
        if (!reply)
            return {};
        const bool sameScreen = reply->same_screen;
        const xcb_window_t child = reply->child;
        std::free(reply);
        if (!sameScreen)
            return {};
        if (child == XCB_WINDOW_NONE)
            return path;
        path.push_back(child);
        window = child;
    }
}

} // namespace

void PointerHold::take(xcb_connection_t* connection, const std::vector<xcb_window_t>& windows)
{
    if (m_held || !connection)
        return;
    const std::vector<xcb_window_t> path = windowsUnderPointer(connection);
    const bool onOne = std::any_of(path.begin(), path.end(), [&](xcb_window_t window) {
        return std::find(windows.begin(), windows.end(), window) != windows.end();
    });
    if (!onOne)
        return;
    // Held in the very window the pointer is in, the deepest, so that taking
    // and releasing it tell no window of a crossing. No event is asked for:
    // the program has nothing to learn from the pointer meanwhile.
    const xcb_window_t under = path.back();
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
