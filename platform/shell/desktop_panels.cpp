#include "platform/shell/desktop_panels.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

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

// Asks for `layer`: as a property, which a window manager reads when it
// starts managing the window, and as a message to the root window, which it
// acts on while it manages the window.
void askForLayer(QWidget& window, std::uint32_t layer)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t layerAtom = internAtom(connection, "_WIN_LAYER");
    if (layerAtom == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, layerAtom, XCB_ATOM_CARDINAL, 32, 1, &layer);
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = layerAtom;
    message.data.data32[0] = layer;
    message.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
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
        follow();
    }

    void release()
    {
        if (m_window && m_applied != kNormalLayer)
            askForLayer(*m_window, kNormalLayer);
        m_window = nullptr;
        m_applied = 0;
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
        askForLayer(*m_window, layer);
        m_applied = layer;
    }

    QPointer<QWidget> m_window;
    std::uint32_t m_applied = 0;
};

} // namespace

void keepPanelsBelow(QWidget& interfaceWindow) { PanelGuard::instance().keepBelow(interfaceWindow); }

void releasePanels() { PanelGuard::instance().release(); }

} // namespace platform::shell
