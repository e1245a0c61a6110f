// The program's tray icon: the tip (at most 63 characters), whether the icon
// is in the tray, and adding and removing it. A desktop that refuses raises
// NIError with its error code; a desktop without a notification area cannot
// hold the icon at all, which is said once on standard error.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

#include <memory>

namespace platform::shell {
class TrayIconBackend;
}

namespace vd {

class CSystrayIcon : public QObject {
    Q_OBJECT
public:
    static constexpr int kTipLength = 63;

    CSystrayIcon();
    ~CSystrayIcon() override;

    // Fills the icon's record without adding it; `shown` becomes False.
    void Initialize(QObject* owner, const QIcon& icon, const QString& tip, int callbackMessage);
    // Keeps the first 63 characters; shown at once while the icon is in the tray.
    void SetTip(const QString& tip);
    // Adds the icon; False when it was shown already or the desktop refused.
    bool ShowIcon();
    // Removes the icon; False when it was not shown or the desktop refused.
    bool HideIcon();

    bool shown() const { return m_shown; }
    QString tip() const { return m_tip; }
    int callbackMessage() const { return m_callbackMessage; }
    // False on a desktop without a notification area.
    bool trayAvailable() const;

signals:
    void NIError(int errorCode);
    // A mouse notification of the icon (514, 515, 517, ...).
    void notification(int code);

private:
    std::unique_ptr<platform::shell::TrayIconBackend> m_backend;
    QIcon m_icon;
    QString m_tip;
    int m_callbackMessage = 0;
    bool m_shown = false;
    bool m_missingTrayReported = false;
};

} // namespace vd
