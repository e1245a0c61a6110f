/*
 * Judges the display afresh at each call, and keeps no state between calls.
 */
#include "platform/shell/display_connection.h"

#include "platform/shell/x11_window_stack.h"

#include <QGuiApplication>

namespace platform::shell {

bool displayConnected()
{
    if (!qGuiApp)
        return false;
    // A broken connection gives false here, even while the toolkit still lists screens.
    if (xcb_connection_t* x11 = x11::connection())
        return xcb_connection_has_error(x11) == 0;
    return !QGuiApplication::screens().isEmpty();
}

} // namespace platform::shell
