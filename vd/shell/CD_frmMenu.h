// The one pop-up menu window: a borderless window with a one-column list of
// rows (caption and icon). Its caption is the owner tag of the menu on show
// ("lblModules 0"); choosing a row unloads the window, then hands tag and
// caption to the dispatcher. Esc and any loss of activation close it without
// a choice.
#pragma once

#include "platform/ui/form.h"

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
    // The owner tag (the window caption).
    QString ownerTag() const { return windowTitle(); }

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
    QWidget* m_activeWindow = nullptr;
};

} // namespace vd
