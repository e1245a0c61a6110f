// The one pop-up menu window: a borderless pop-up with a one-column list of
// rows (caption and icon). It carries the owner tag of the menu on show
// ("lblModules 0") as its caption; choosing a row unloads the window, then
// hands tag and caption to the dispatcher. Esc, a click outside and any
// change of the active window close it without a choice.
//
// A pop-up is not managed by the window manager: it is in no task bar or
// window list, and the window that has the focus keeps it while the menu
// takes the input. The caption is kept as the form's own data, never given
// to the window system as a title.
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
    void lstMenu_SelectionChange(int row);
    void lstMenu_GotFocus();
    void tmrMenuKiller_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyUp(int keyCode, int shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::grid::Grid* m_lstMenu = nullptr;
    QTimer* m_tmrMenuKiller = nullptr;
    QString m_ownerTag;
    // The window that was active when the menu was shown: a pop-up takes the
    // input without taking the activation from it.
    QPointer<QWidget> m_activeWindow;
};

} // namespace vd
