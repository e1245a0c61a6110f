#include "platform/shell/tray_icon.h"

#include <QSystemTrayIcon>

namespace platform::shell {
namespace {

class DesktopTrayIcon : public TrayIconBackend {
public:
    DesktopTrayIcon()
    {
        QObject::connect(&m_icon, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
            if (!onNotification)
                return;
            if (reason == QSystemTrayIcon::DoubleClick)
                onNotification(kTrayLeftDoubleClick);
            else if (reason == QSystemTrayIcon::Context)
                onNotification(kTrayRightButtonUp);
            else if (reason == QSystemTrayIcon::Trigger)
                onNotification(kTrayLeftButtonUp);
        });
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
    QSystemTrayIcon m_icon;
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
