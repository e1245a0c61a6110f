#include "platform/shell/tray_icon.h"

#include "platform/shell/x11_window_stack.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace platform::shell {
namespace {

// A mouse button pressed or released on one of the program's windows, as the
// X server reports it: through the input extension (XI2), which the toolkit
// asks for where the server has it, or as a core event.
struct ButtonEvent {
    xcb_window_t window = XCB_WINDOW_NONE;
    std::uint32_t button = 0;
    xcb_timestamp_t time = 0;
    bool pressed = false;
};

// The input extension's events, laid out as its protocol has them (the
// fields read here lie in the event's first 32 bytes).
struct InputDeviceEvent {
    std::uint8_t responseType;
    std::uint8_t extension;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t eventType;
    std::uint16_t deviceId;
    xcb_timestamp_t time;
    std::uint32_t detail;
    xcb_window_t root;
    xcb_window_t event;
};
constexpr std::uint16_t kInputButtonPress = 4;
constexpr std::uint16_t kInputButtonRelease = 5;

// The input extension's number in events, or 0 where the server has none.
std::uint8_t inputExtensionOpcode()
{
    xcb_connection_t* connection = x11::connection();
    if (!connection)
        return 0;
    constexpr char kName[] = "XInputExtension";
    xcb_query_extension_reply_t* reply =
        xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr);
    const std::uint8_t opcode = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    return opcode;
}

std::optional<ButtonEvent> buttonEventOf(const QByteArray& eventType, const void* message, std::uint8_t inputOpcode)
{
    if (eventType != "xcb_generic_event_t")
        return std::nullopt;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
        // A release has the layout of a press.
        const auto* button = static_cast<const xcb_button_press_event_t*>(message);
        return ButtonEvent{button->event, button->detail, button->time, type == XCB_BUTTON_PRESS};
    }
    if (type == XCB_GE_GENERIC) {
        const auto* input = static_cast<const InputDeviceEvent*>(message);
        if (inputOpcode != 0 && input->extension == inputOpcode &&
            (input->eventType == kInputButtonPress || input->eventType == kInputButtonRelease))
            return ButtonEvent{input->event, input->detail, input->time, input->eventType == kInputButtonPress};
    }
    return std::nullopt;
}

// The icon in a desktop's tray (the XEmbed tray of X panels) is a window of
// the program like any other, so the toolkit keeps the mouse from it while a
// modal window is up. The icon answers its clicks all the same, as a tray
// icon does on every desktop: the clicks on it are read from the X server
// while the toolkit holds them back, and reported as the toolkit would.
class BlockedIconClicks : public QAbstractNativeEventFilter {
public:
    BlockedIconClicks(QSystemTrayIcon& icon, std::function<void(QSystemTrayIcon::ActivationReason)> report)
        : m_icon(icon)
        , m_report(std::move(report))
        , m_inputOpcode(inputExtensionOpcode())
    {
        qApp->installNativeEventFilter(this);
    }
    ~BlockedIconClicks() override { qApp->removeNativeEventFilter(this); }
    BlockedIconClicks(const BlockedIconClicks&) = delete;
    BlockedIconClicks& operator=(const BlockedIconClicks&) = delete;

    // A click is reported once its button is released. The server reports
    // each press and release twice, once for the pointer and once for the
    // device behind it, and the second copies may come after the first
    // release, when the menu the click opens is up: a press there would be
    // a press beside the menu, which closes it. The second copies of a
    // reported click are kept from the toolkit; they carry the server time
    // of the first.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const std::optional<ButtonEvent> button = buttonEventOf(eventType, message, m_inputOpcode);
        if (!button)
            return false;
        if (copyOfTheReportedClick(*button))
            return true;
        if (button->pressed) {
            m_heldBackPress = heldBackFromTheIcon(*button) ? button : std::nullopt;
        } else if (m_heldBackPress && button->button == m_heldBackPress->button &&
                   button->window == m_heldBackPress->window) {
            m_reportedClick = {*m_heldBackPress, *button};
            m_heldBackPress.reset();
            // Once the toolkit is done with the release.
            QMetaObject::invokeMethod(&m_icon, [this, press = m_reportedClick.press] { report(press); },
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    // A press on the icon's own window that the toolkit does not deliver:
    // a modal window is up and no menu of the program is open (an open menu
    // takes every press, the one that closes it included).
    bool heldBackFromTheIcon(const ButtonEvent& press) const
    {
        if (!m_icon.isVisible() || !QGuiApplication::modalWindow() || QApplication::activePopupWidget())
            return false;
        const QWidget* window = QWidget::find(static_cast<WId>(press.window));
        return window && window->isWindow() &&
               QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) == m_icon.geometry();
    }

    bool copyOfTheReportedClick(const ButtonEvent& button) const
    {
        const ButtonEvent& same = button.pressed ? m_reportedClick.press : m_reportedClick.release;
        return button.window == same.window && button.button == same.button && button.time == same.time &&
               button.window != XCB_WINDOW_NONE;
    }

    void report(const ButtonEvent& press)
    {
        constexpr std::uint32_t kLeft = 1;
        constexpr std::uint32_t kRight = 3;
        if (press.button == kRight) {
            m_report(QSystemTrayIcon::Context);
        } else if (press.button == kLeft) {
            const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
            const bool second =
                m_lastLeftPress != 0 && press.time - m_lastLeftPress <= static_cast<xcb_timestamp_t>(interval);
            m_lastLeftPress = second ? 0 : press.time;
            m_report(second ? QSystemTrayIcon::DoubleClick : QSystemTrayIcon::Trigger);
        }
    }

    QSystemTrayIcon& m_icon;
    std::function<void(QSystemTrayIcon::ActivationReason)> m_report;
    const std::uint8_t m_inputOpcode;
    // The last press, while it is one on the icon that the toolkit held back.
    std::optional<ButtonEvent> m_heldBackPress;
    struct Click {
        ButtonEvent press;
        ButtonEvent release;
    };
    Click m_reportedClick;
    xcb_timestamp_t m_lastLeftPress = 0;
};

class DesktopTrayIcon : public TrayIconBackend {
public:
    DesktopTrayIcon()
        : m_blockedClicks(m_icon, [this](QSystemTrayIcon::ActivationReason reason) { report(reason); })
    {
        QObject::connect(&m_icon, &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) { report(reason); });
    }

    bool available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    bool add(const QIcon& icon, const QString& tip) override
    {
        m_icon.setIcon(icon);
        m_icon.setToolTip(tip);
        m_icon.show();
        return m_icon.isVisible();
    }

    bool remove() override
    {
        m_icon.hide();
        return !m_icon.isVisible();
    }

    void setTip(const QString& tip) override { m_icon.setToolTip(tip); }
    int lastError() const override { return 0; }

private:
    void report(QSystemTrayIcon::ActivationReason reason)
    {
        if (!onNotification)
            return;
        if (reason == QSystemTrayIcon::DoubleClick)
            onNotification(kTrayLeftDoubleClick);
        else if (reason == QSystemTrayIcon::Context)
            onNotification(kTrayRightButtonUp);
        else if (reason == QSystemTrayIcon::Trigger)
            onNotification(kTrayLeftButtonUp);
    }

    QSystemTrayIcon m_icon;
    BlockedIconClicks m_blockedClicks;
};

TrayIconBackendMaker& maker()
{
    static TrayIconBackendMaker made;
    return made;
}

} // namespace

std::unique_ptr<TrayIconBackend> makeTrayIconBackend()
{
    if (maker())
        return maker()();
    return std::make_unique<DesktopTrayIcon>();
}

void setTrayIconBackendMaker(TrayIconBackendMaker made)
{
    maker() = std::move(made);
}

} // namespace platform::shell
