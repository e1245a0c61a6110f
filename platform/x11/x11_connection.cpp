/*
 * Asks Qt for the X connection anew on each call and reads the root window from its setup data.
 */
#include "platform/x11/x11_connection.h"

#include <QGuiApplication>

namespace platform::x11 {

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    // Takes the first screen of the setup; `connection` must not be null.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

} // namespace platform::x11
