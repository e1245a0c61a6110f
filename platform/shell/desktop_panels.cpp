#include "platform/shell/desktop_panels.h"

#include "platform/shell/x11_pointer_hold.h"
#include "platform/shell/x11_window_stack.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform::shell {
namespace {

using x11::internAtom;
using x11::sendToRoot;

// The layers of the window layer hint (_WIN_LAYER).
constexpr std::uint32_t kNormalLayer = 4;
constexpr std::uint32_t kAboveDockLayer = 10;
// How long the stacking stays unchanged before it is read back.
constexpr int kSettleMilliseconds = 300;
// The longest the pointer is held while the program's windows go down.
constexpr int kMostPointerHoldMilliseconds = 1500;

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

void askForState(xcb_connection_t* connection, xcb_window_t window, bool add, const char* name)
{
    constexpr std::uint32_t kFromApplication = 1;
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t which = internAtom(connection, name);
    if (state != XCB_ATOM_NONE && which != XCB_ATOM_NONE)
        sendToRoot(connection, window, state, {add ? 1U : 0U, which, 0, kFromApplication});
}

// The program's windows of its own on the screen that the window manager
// manages, `first` first.
std::vector<QWidget*> managedWindows(QWidget& first)
{
    std::vector<QWidget*> windows{&first};
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &first && other->isVisible() && other->windowHandle() &&
            !other->windowFlags().testFlag(Qt::BypassWindowManagerHint))
            windows.push_back(other);
    }
    return windows;
}

// Every window of the program on the screen, menus and tips included.
std::vector<xcb_window_t> shownWindowIds()
{
    std::vector<xcb_window_t> ids;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowHandle())
            ids.push_back(static_cast<xcb_window_t>(window->winId()));
    }
    return ids;
}

} // namespace

// Keeps the interface above the desktop's panels while the program has the
// focus, and every window of the program below another program that takes
// it. It asks the window manager the common ways first and reads the
// stacking back whenever it changes: where a panel still lies over the
// interface, or a window of the program over the other program's, it takes
// another way, which that window manager follows from then on.
class PanelGuard::Follower : public QObject, public QAbstractNativeEventFilter {
public:
    Follower()
    {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { follow(); });
        qApp->installNativeEventFilter(this);
        m_settle.setSingleShot(true);
        m_settle.setInterval(kSettleMilliseconds);
        connect(&m_settle, &QTimer::timeout, this, [this] { readStacking(); });
        m_holdLimit.setSingleShot(true);
        m_holdLimit.setInterval(kMostPointerHoldMilliseconds);
        connect(&m_holdLimit, &QTimer::timeout, this, [this] { releasePointer(); });
    }

    void keepBelow(QWidget& window)
    {
        if (m_window && m_window != &window)
            release();
        m_window = &window;
        forgetRequests();
        m_leftFullScreen = false;
        if (xcb_connection_t* connection = x11::connection()) {
            window.winId(); // the window system's window, and its handle, from now on
            window.windowHandle()->installEventFilter(this);
            watchStacking(connection);
        }
        follow();
    }

    void release()
    {
        if (m_window && m_applied != kNormalLayer)
            applyLayer(kNormalLayer);
        releasePointer();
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
                forgetRequests();
            else if (m_applied == 0)
                follow();
        }
        return false;
    }

    // Any change of the stacking (a window restacked or mapped, the window
    // manager's stacking list), or of the active window, is read back once
    // it has settled.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (!m_window || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CONFIGURE_NOTIFY || type == XCB_MAP_NOTIFY) {
            readStackingSoon();
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (std::find(m_stackingAtoms.begin(), m_stackingAtoms.end(), change->atom) != m_stackingAtoms.end())
                readStackingSoon();
        }
        return false;
    }

private:
    // The stacking of the root's children and the root's properties are
    // told to the program from now on, besides what the toolkit asked for.
    void watchStacking(xcb_connection_t* connection)
    {
        if (m_watching)
            return;
        m_watching = true;
        m_stackingAtoms = {internAtom(connection, "_NET_ACTIVE_WINDOW"),
                           internAtom(connection, "_NET_CLIENT_LIST_STACKING")};
        const xcb_window_t root = x11::rootOf(connection);
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr);
        const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) |
                                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(attributes);
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    // Nothing asked for so far counts: a window manager forgets the states
    // of a window that leaves the screen.
    void forgetRequests()
    {
        m_applied = 0;
        m_aboveBeforeFullScreen = false;
        m_keptAboveWithFocus = false;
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
        if (layer == kAboveDockLayer)
            releasePointer();
        m_loweredUnder = XCB_WINDOW_NONE;
        m_keptAboveFor = XCB_WINDOW_NONE;
        m_raised.clear();
        applyLayer(layer);
        // A window not on the screen takes no request: asked again once it is.
        if (m_window->windowHandle() && m_window->windowHandle()->isExposed())
            m_applied = layer;
    }

    // Puts the interface in `layer` by every means common window managers
    // follow: the layer hint, with every window of the program (icewm keeps
    // a dialog in the layer it had when the interface left it), and the
    // "above" state. xfwm4 refuses that state to a full-screen window but
    // remembers the state a window had when it went full screen and puts it
    // back whenever the window loses the focus: so the first time, the
    // interface leaves full screen, takes the state and goes full screen
    // again. Leaving the upper layer, the program's windows also go to the
    // bottom of the ordinary one: the program the user has just activated
    // (by a task-bar button, say) stays above them all; where the window
    // manager has been seen to keep the interface above it all the same,
    // the interface leaves full screen until the program is in use again.
    void applyLayer(std::uint32_t layer)
    {
        xcb_connection_t* connection = x11::connection();
        if (!connection)
            return;
        const auto id = static_cast<xcb_window_t>(m_window->winId());
        const bool upper = layer == kAboveDockLayer;
        const std::vector<QWidget*> windows = managedWindows(*m_window);
        const bool fullScreen = m_window->isFullScreen() || m_leftFullScreen;
        if (!upper)
            holdPointerOverCarried(connection, windows);
        if (upper && fullScreen && (!m_aboveBeforeFullScreen || m_leftFullScreen)) {
            askForState(connection, id, false, "_NET_WM_STATE_FULLSCREEN");
            askForState(connection, id, true, "_NET_WM_STATE_ABOVE");
            askForState(connection, id, true, "_NET_WM_STATE_FULLSCREEN");
            // A window not on the screen takes no request: asked again once it is.
            m_aboveBeforeFullScreen = m_window->windowHandle()->isExposed();
            m_leftFullScreen = false;
        } else if (fullScreen) {
            askForState(connection, id, upper, "_NET_WM_STATE_ABOVE");
            if (!upper && m_leavesFullScreen) {
                askForState(connection, id, false, "_NET_WM_STATE_FULLSCREEN");
                m_leftFullScreen = true;
            }
        }
        // The layer last: icewm puts a window with the "above" state in a
        // layer under its task bar's, and follows the request it had last.
        for (QWidget* window : windows)
            askForLayer(connection, static_cast<xcb_window_t>(window->winId()), layer);
        // Within its new layer the interface goes to the top, with the
        // dialogs it owns, which a window manager keeps above it; or to the
        // bottom, the program's other windows first, which some window
        // managers (xfwm4) leave where they are when their owner goes down.
        const std::uint32_t stacking = upper ? XCB_STACK_MODE_ABOVE : XCB_STACK_MODE_BELOW;
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
            if (!upper || *window == m_window)
                xcb_configure_window(connection, static_cast<xcb_window_t>((*window)->winId()),
                                     XCB_CONFIG_WINDOW_STACK_MODE, &stacking);
        }
        xcb_flush(connection);
        readStackingSoon(); // whether the window manager did as asked
    }

    // The stacking is read once it has settled: a window manager takes a
    // moment for a request, and restacks in several steps on a change of focus.
    void readStackingSoon() { m_settle.start(); }

    // The window manager may carry the windows the interface owns down with
    // it and lay the interface over them on the way: while that happens the
    // pointer stays held by the one it rests on, until the stacking has
    // settled and nothing more is asked.
    void holdPointerOverCarried(xcb_connection_t* connection, const std::vector<QWidget*>& windows)
    {
        std::vector<xcb_window_t> carried;
        for (QWidget* window : windows) {
            if (window != m_window)
                carried.push_back(static_cast<xcb_window_t>(window->winId()));
        }
        m_pointerHold.take(connection, carried);
        if (m_pointerHold.held())
            m_holdLimit.start();
    }

    void releasePointer()
    {
        m_holdLimit.stop();
        m_pointerHold.release(x11::connection());
    }

    void readStacking()
    {
        if (!askAgainWhereNotDone())
            releasePointer();
    }

    // Takes the other way where the window manager has not done what was
    // asked; false when it has done all of it.
    bool askAgainWhereNotDone()
    {
        xcb_connection_t* connection = x11::connection();
        if (!m_window || !connection || m_applied == 0)
            return false;
        const auto id = static_cast<xcb_window_t>(m_window->winId());
        const std::vector<xcb_window_t> ours = shownWindowIds();
        const xcb_window_t active = x11::activeWindow(connection);
        if (m_applied == kAboveDockLayer) {
            // Once for each window that has the focus, the requests are made
            // again; and once the interface itself has the focus, since xfwm4
            // takes the remembered state from requests made while it had it.
            const bool focusedFirstTime = active == id && !m_keptAboveWithFocus;
            m_keptAboveWithFocus = m_keptAboveWithFocus || active == id;
            if (m_window->isFullScreen() && active != m_keptAboveFor &&
                (focusedFirstTime || x11::panelOver(connection, id, ours))) {
                m_keptAboveFor = active;
                m_aboveBeforeFullScreen = false;
                applyLayer(kAboveDockLayer);
            }
            raiseDialogsUnder(connection, id);
            return false;
        }
        if (active == XCB_WINDOW_NONE || std::find(ours.begin(), ours.end(), active) != ours.end() ||
            !x11::anyOver(connection, active, ours))
            return false;
        if (active != m_loweredUnder) {
            // First each window of ours goes right under the active one, as a pager asks for it.
            m_loweredUnder = active;
            constexpr std::uint32_t kFromPager = 2;
            const xcb_atom_t restack = internAtom(connection, "_NET_RESTACK_WINDOW");
            for (QWidget* window : managedWindows(*m_window))
                sendToRoot(connection, static_cast<xcb_window_t>(window->winId()), restack,
                           {kFromPager, active, XCB_STACK_MODE_BELOW});
            xcb_flush(connection);
            readStackingSoon();
            return true;
        }
        if (!m_leavesFullScreen) {
            m_leavesFullScreen = true;
            applyLayer(kNormalLayer);
            return true;
        }
        return false;
    }

    // A window manager that keeps the full-screen interface above every
    // other window while the program is in use (jwm) lets it cover the
    // program's own dialogs: each one it covers is raised, once while the
    // program is in use.
    void raiseDialogsUnder(xcb_connection_t* connection, xcb_window_t interface)
    {
        constexpr std::uint32_t kAbove = XCB_STACK_MODE_ABOVE;
        for (QWidget* window : managedWindows(*m_window)) {
            const auto id = static_cast<xcb_window_t>(window->winId());
            if (window == m_window || std::find(m_raised.begin(), m_raised.end(), id) != m_raised.end() ||
                !x11::anyOver(connection, id, {interface}))
                continue;
            m_raised.push_back(id);
            xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_STACK_MODE, &kAbove);
        }
        xcb_flush(connection);
    }

    QPointer<QWidget> m_window;
    std::uint32_t m_applied = 0;
    // The interface asked for the "above" state before it last went full screen.
    bool m_aboveBeforeFullScreen = false;
    // The window manager keeps a full-screen interface over another program
    // that has the focus: the interface leaves full screen while another
    // program has it, and has left it now.
    bool m_leavesFullScreen = false;
    bool m_leftFullScreen = false;
    // The requests were made again while the interface had the focus.
    bool m_keptAboveWithFocus = false;
    // The window that had the focus when the requests were last made again.
    xcb_window_t m_keptAboveFor = XCB_WINDOW_NONE;
    // The dialogs raised over the interface since the program came in use.
    std::vector<xcb_window_t> m_raised;
    // The other program's window the program's windows were last put under.
    xcb_window_t m_loweredUnder = XCB_WINDOW_NONE;
    bool m_watching = false;
    x11::PointerHold m_pointerHold;
    QTimer m_holdLimit;
    // The root's properties that change with the stacking.
    std::vector<xcb_atom_t> m_stackingAtoms;
    QTimer m_settle;
};

PanelGuard::PanelGuard()
    : m_follower(std::make_unique<Follower>())
{
}

// The window, when it still exists, goes back to the ordinary layer; the
// follower's filters leave the application with it.
PanelGuard::~PanelGuard() { m_follower->release(); }

void PanelGuard::keepBelow(QWidget& interfaceWindow) { m_follower->keepBelow(interfaceWindow); }

void PanelGuard::release() { m_follower->release(); }

} // namespace platform::shell
