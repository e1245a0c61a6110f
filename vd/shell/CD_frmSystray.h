// The hidden tray form: it owns the tray icon and its menu (About, Restore,
// Exit), is the running-instance marker "VD_APP_RUNNING" while it is loaded,
// carries the program-wide key hook of the keyboard shortcuts and offers the
// pictures every window shares (the icon list, the colour swatches and the
// border pieces).
#pragma once

#include "platform/ui/form.h"

#include <memory>

class QAction;
class QMenu;

namespace platform::grid {
class ImageList;
}
namespace platform::ui {
class KeyHook;
}

namespace vd {

class CSystrayIcon;

class CD_frmSystray : public platform::ui::Form {
    Q_OBJECT
public:
    // The notification message number the icon reports with.
    static constexpr int kCallbackMessage = 512;

    CD_frmSystray();
    ~CD_frmSystray() override;

    // The program's one tray form, made and loaded on first use.
    static CD_frmSystray& instance();
    static CD_frmSystray* existing();
    static void registerForm();

    CSystrayIcon& SysIcon() const { return *m_sysIcon; }
    platform::ui::KeyHook& vbAccel() const { return *m_vbAccel; }
    QMenu& mnuQuendal() const { return *m_mnuQuendal; }
    QAction& mnuAbout() const { return *m_mnuAbout; }
    QAction& mnuRestore() const { return *m_mnuRestore; }
    QAction& mnuExit() const { return *m_mnuExit; }
    static const platform::grid::ImageList& imgList();
    static const platform::grid::ImageList& imgListColours();
    // A border piece by its picture box name ("picMenuBorderTopLeft").
    static QPixmap borderPicture(const QString& name);

    // Event handlers.
    void SysIcon_Notification(int code);
    void SysIcon_NIError(int errorCode);
    void mnuAbout_Click();
    void mnuRestore_Click();
    void mnuExit_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    std::unique_ptr<CSystrayIcon> m_sysIcon;
    platform::ui::KeyHook* m_vbAccel = nullptr;
    // Not a child of the form: every dialog disables the form, and a
    // disabled form would disable its menu with it.
    std::unique_ptr<QMenu> m_mnuQuendal;
    QAction* m_mnuAbout = nullptr;
    QAction* m_mnuRestore = nullptr;
    QAction* m_mnuExit = nullptr;
};

} // namespace vd
