/*
 * Keeps one tray icon's record and its in-tray flag in step with the platform backend. The record
 * is filled first, ShowIcon hands it over and HideIcon takes it back. Both change the flag only
 * after the backend agrees, so a refused call can be tried again.
 */
#include "vd/shell/CSystrayIcon.h"

#include "platform/shell/tray_icon.h"
#include "vd/core/passing_over_errors.h"

#include <cstdio>

namespace vd {

CSystrayIcon::CSystrayIcon()
    : m_backend(platform::shell::makeTrayIconBackend())
{
    m_backend->onNotification = [this](int code) { emit notification(code); };
}

CSystrayIcon::~CSystrayIcon()
{
    // Takes an icon that is still shown out of the tray before the backend member is destroyed.
    passingOverErrors([this] { HideIcon(); });
}

void CSystrayIcon::Initialize(QObject* owner, const QIcon& icon, const QString& tip, int callbackMessage)
{
    (void)owner;
    m_icon = icon;
    m_tip = tip.left(kTipLength);
    m_callbackMessage = callbackMessage;
    m_shown = false;
}

void CSystrayIcon::SetTip(const QString& tip)
{
    m_tip = tip.left(kTipLength);
    if (m_shown)
        m_backend->setTip(m_tip);
}

bool CSystrayIcon::trayAvailable() const { return m_backend->available(); }

bool CSystrayIcon::ShowIcon()
{
    if (m_shown)
        return false;
    if (!m_backend->available()) {
        // The flag is kept per object, so later calls return false without a second message.
        if (!m_missingTrayReported)
            std::fputs("Vendrel: this desktop has no notification area; the program has no tray icon.\n", stderr);
        m_missingTrayReported = true;
        return false;
    }
    if (!m_backend->add(m_icon, m_tip)) {
        emit NIError(m_backend->lastError());
        return false;
    }
    m_shown = true;
    return true;
}

bool CSystrayIcon::HideIcon()
{
    if (!m_shown)
        return false;
    if (!m_backend->remove()) {
        emit NIError(m_backend->lastError());
        return false;
    }
    m_shown = false;
    return true;
}

} // namespace vd
