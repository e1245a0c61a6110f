// The one pop-up menu window: a borderless window with a one-column list of
// rows (caption and icon). It carries the owner tag of the menu on show
// ("lblModules 0") as its caption; choosing a row unloads the window, then
// hands tag and caption to the dispatcher. Esc, a click outside and any
// change of the active window close it without a choice.
//
// The window is not managed by the window manager (it is in no task bar or
// window list) and takes no grab: it takes the focus when shown, so the
// keyboard drives its list, and a click anywhere else goes where it lands,
// to a window of the program or to the window manager, while the focus
// watch sees the activation move away. The caption is kept as the form's
// own data, never given to the window system as a title.
#pragma once

#include "platform/ui/form.h"

#include <QPointer>

class QTimer;

namespace platform::grid {
class Grid;
}

namespace vd {

namespace modMenu {
struct MenuGeometry;
}

class CD_frmMenu : public platform::ui::Form {
    Q_OBJECT
public:
    static constexpr int kKillerInterval = 250;

    CD_frmMenu();
    ~CD_frmMenu() override;

    // The program's one menu window, made and loaded on first use.
    static CD_frmMenu& instance();
    static CD_frmMenu* existing();

    // Places the window and its list as `geometry` says (pixels of the screen).
    void applyGeometry(const modMenu::MenuGeometry& geometry);
    // Shows the window and starts the focus watch.
    void Display_Menu();

    platform::grid::Grid& lstMenu() const { return *m_lstMenu; }
    QTimer& tmrMenuKiller() const { return *m_tmrMenuKiller; }
    // The owner tag (the form's caption).
    QString ownerTag() const { return m_ownerTag; }
    void setOwnerTag(const QString& tag) { m_ownerTag = tag; }

    // Event handlers.
    // A row picked with the mouse is chosen; one reached with the arrow keys
    // is only highlighted until Return.
    void lstMenu_SelectionChange(int row);
    void lstMenu_GotFocus();
    void tmrMenuKiller_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyUp(int keyCode, int shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int row);
    // Arrow keys, Home and End move the highlight; true when `key` was one of the list's moving keys.
    bool moveHighlight(int key);

    platform::grid::Grid* m_lstMenu = nullptr;
    QTimer* m_tmrMenuKiller = nullptr;
    QString m_ownerTag;
    // The window that was active when the menu was shown: until the menu's
    // own activation arrives (late on a busy machine) that one still counts.
    QPointer<QWidget> m_activeBefore;
    bool m_activated = false;
    bool m_movingByKeyboard = false;
    bool m_returnPressed = false;
};

} // namespace vd
