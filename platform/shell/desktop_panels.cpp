#include "platform/shell/desktop_panels.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform::shell {
namespace {

// The layers of the window layer hint (_WIN_LAYER).
constexpr std::uint32_t kNormalLayer = 4;
constexpr std::uint32_t kAboveDockLayer = 10;

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void sendToRoot(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                std::initializer_list<std::uint32_t> data)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::size_t i = 0;
    for (const std::uint32_t value : data)
        message.data.data32[i++] = value;
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

// Asks for `layer`: as a property, which a window manager reads when it
// starts managing the window, and as a message to the root window, which it
// acts on while it manages the window.
void askForLayer(xcb_connection_t* connection, xcb_window_t window, std::uint32_t layer)
{
    const xcb_atom_t layerAtom = internAtom(connection, "_WIN_LAYER");
    if (layerAtom == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, layerAtom, XCB_ATOM_CARDINAL, 32, 1, &layer);
    sendToRoot(connection, window, layerAtom, {layer, XCB_CURRENT_TIME});
}

// The name the running window manager gives itself (_NET_WM_NAME of its check window).
QByteArray windowManagerName(xcb_connection_t* connection)
{
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_atom_t name = internAtom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
    QByteArray result;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, rootOf(connection), check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (reply && xcb_get_property_value_length(reply) == 4) {
        const xcb_window_t wm = *static_cast<xcb_window_t*>(xcb_get_property_value(reply));
        xcb_get_property_reply_t* named =
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, wm, name, utf8, 0, 64), nullptr);
        if (named)
            result = QByteArray(static_cast<const char*>(xcb_get_property_value(named)),
                                xcb_get_property_value_length(named));
        std::free(named);
    }
    std::free(reply);
    return result;
}

// xfwm4 keeps a full-screen window above the panels only while that window
// itself has the focus: with a dialog of the program focused the panels come
// over the interface. It knows no layer hint and refuses the "above" state
// for a full-screen window, but it remembers the state a window had when it
// went full screen, and puts it back whenever the window loses the focus. So
// while the program is in use the interface takes the "above" state first
// and then goes full screen; when another program takes the focus it leaves
// full screen and the "above" state, until the program is in use again.
bool keepsFullScreenAboveOnlyWithFocus(xcb_connection_t* connection)
{
    return windowManagerName(connection) == "Xfwm4";
}

void askForState(xcb_connection_t* connection, xcb_window_t window, bool add, const char* name)
{
    constexpr std::uint32_t kFromApplication = 1;
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t which = internAtom(connection, name);
    if (state != XCB_ATOM_NONE && which != XCB_ATOM_NONE)
        sendToRoot(connection, window, state, {add ? 1U : 0U, which, 0, kFromApplication});
}

// Puts the interface in `layer` by every means the window manager knows.
// Leaving the upper layer, it also goes to the bottom of the ordinary one:
// the program the user has just activated (by a task-bar button, say)
// stays above it, and so do that program's windows above any dialog of
// the program, which goes down with the interface. `leftFullScreen` says
// whether the interface has left full screen for a while (xfwm4, above).
void applyLayer(QWidget& window, std::uint32_t layer, bool& leftFullScreen)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const bool upper = layer == kAboveDockLayer;
    askForLayer(connection, id, layer);
    if (keepsFullScreenAboveOnlyWithFocus(connection) && (window.isFullScreen() || leftFullScreen)) {
        askForState(connection, id, false, "_NET_WM_STATE_FULLSCREEN");
        askForState(connection, id, upper, "_NET_WM_STATE_ABOVE");
        if (upper)
            askForState(connection, id, true, "_NET_WM_STATE_FULLSCREEN");
        leftFullScreen = !upper;
    }
    // Within its new layer the window goes to the top, with the dialogs it
    // owns, which a window manager keeps above it; or to the bottom, the
    // program's other windows first, which some window managers (xfwm4)
    // leave where they are when their owner goes down.
    const std::uint32_t stacking = upper ? XCB_STACK_MODE_ABOVE : XCB_STACK_MODE_BELOW;
    if (!upper) {
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != &window && other->isVisible() && other->windowHandle() &&
                !other->windowFlags().testFlag(Qt::BypassWindowManagerHint))
                xcb_configure_window(connection, static_cast<xcb_window_t>(other->winId()),
                                     XCB_CONFIG_WINDOW_STACK_MODE, &stacking);
        }
    }
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_STACK_MODE, &stacking);
    xcb_flush(connection);
}

class PanelGuard : public QObject {
public:
    static PanelGuard& instance()
    {
        static PanelGuard* const guard = new PanelGuard(QCoreApplication::instance());
        return *guard;
    }

    void keepBelow(QWidget& window)
    {
        if (m_window && m_window != &window)
            release();
        m_window = &window;
        m_applied = 0;
        m_leftFullScreen = false;
        if (x11Connection()) {
            window.winId(); // the window system's window, and its handle, from now on
            window.windowHandle()->installEventFilter(this);
        }
        follow();
    }

    void release()
    {
        if (m_window && m_applied != kNormalLayer)
            applyLayer(*m_window, kNormalLayer, m_leftFullScreen);
        m_window = nullptr;
        m_applied = 0;
    }

protected:
    // A window manager forgets the requests when the window leaves the
    // screen (hidden to the tray): they are made again when it is back.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window && watched == m_window->windowHandle()) {
            if (!m_window->windowHandle()->isExposed())
                m_applied = 0;
            else if (m_applied == 0)
                follow();
        }
        return false;
    }

private:
    explicit PanelGuard(QObject* parent)
        : QObject(parent)
    {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { follow(); });
    }

    // Above the panels while the program has the focus, else ordinary.
    void follow()
    {
        if (!m_window)
            return;
        const std::uint32_t layer =
            QGuiApplication::applicationState() == Qt::ApplicationActive ? kAboveDockLayer : kNormalLayer;
        if (layer == m_applied)
            return;
        applyLayer(*m_window, layer, m_leftFullScreen);
        // A window not on the screen takes no request: asked again once it is.
        if (m_window->windowHandle() && m_window->windowHandle()->isExposed())
            m_applied = layer;
    }

    QPointer<QWidget> m_window;
    std::uint32_t m_applied = 0;
    bool m_leftFullScreen = false;
};

} // namespace

void keepPanelsBelow(QWidget& interfaceWindow) { PanelGuard::instance().keepBelow(interfaceWindow); }

void releasePanels() { PanelGuard::instance().release(); }

} // namespace platform::shell
