#include "platform/ui/withdrawn_windows.h"

#include "platform/x11/x11_connection.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>

namespace platform::ui::withdrawn_windows {
namespace {

// The program's window `id`, if it has one of that id.
QWindow* windowWithId(xcb_window_t id)
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && static_cast<xcb_window_t>(window->winId()) == id)
            return window;
    }
    return nullptr;
}

// Withdraws `window` as the ICCCM has a client do it: unmapped, and the
// window manager told so by a synthetic UnmapNotify on the root window.
void withdraw(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_window_t root = x11::rootOf(connection);
    xcb_unmap_window(connection, window);
    xcb_unmap_notify_event_t event{};
    event.response_type = XCB_UNMAP_NOTIFY;
    event.event = root;
    event.window = window;
    event.from_configure = 0;
    // xcb_send_event sends the 32 bytes of an event.
    char bytes[32] = {};
    static_assert(sizeof(event) <= sizeof(bytes));
    std::memcpy(bytes, &event, sizeof(event));
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   bytes);
    xcb_flush(connection);
}

// Owned by the application, and so removed from its filters with it.
class Watch : public QObject, public QAbstractNativeEventFilter {
public:
    Watch(xcb_connection_t* connection, QObject* application)
        : QObject(application)
        , m_connection(connection)
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            return false;
        const auto* mapped = static_cast<const xcb_map_notify_event_t*>(message);
        // Each window of the program hears of its own mapping.
        if (mapped->event != mapped->window || mapped->override_redirect)
            return false;
        const QWindow* window = windowWithId(mapped->window);
        if (window && !window->isVisible())
            withdraw(m_connection, mapped->window);
        return false;
    }

private:
    xcb_connection_t* m_connection;
};

} // namespace

void install()
{
    // Once for the program, by its first form.
    static const bool watching = [] {
        xcb_connection_t* connection = x11::connection();
        if (!connection)
            return false;
        qGuiApp->installNativeEventFilter(new Watch(connection, qGuiApp));
        return true;
    }();
    (void)watching;
}

} // namespace platform::ui::withdrawn_windows
