// The program's icon in the desktop's notification area, behind a small seam:
// the program's tray class talks to a TrayIconBackend, which is the desktop's
// own tray (QSystemTrayIcon) unless a test installs its own maker.
#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

namespace platform::shell {

// Mouse notifications of the icon, numbered as window messages number them.
constexpr int kTrayLeftButtonUp = 514;
constexpr int kTrayLeftDoubleClick = 515;
constexpr int kTrayRightButtonUp = 517;

class TrayIconBackend {
public:
    virtual ~TrayIconBackend() = default;
    // True when the desktop has a notification area that can hold an icon.
    virtual bool available() const = 0;
    // Adds the icon; false when the desktop refused it.
    virtual bool add(const QIcon& icon, const QString& tip) = 0;
    // Removes the icon; false when the desktop refused.
    virtual bool remove() = 0;
    virtual void setTip(const QString& tip) = 0;
    // The error code of the last refusal.
    virtual int lastError() const = 0;
    // Receives the icon's mouse notifications.
    std::function<void(int code)> onNotification;
};

// A backend on the desktop's own notification area.
std::unique_ptr<TrayIconBackend> makeTrayIconBackend();
// Replaces how backends are made (an empty maker returns to the desktop's).
using TrayIconBackendMaker = std::function<std::unique_ptr<TrayIconBackend>()>;
void setTrayIconBackendMaker(TrayIconBackendMaker maker);

} // namespace platform::shell
