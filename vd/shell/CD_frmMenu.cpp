/*
 * Runs a one-column pop-up list from showing to choice. A caller sets the owner tag, fills and
 * places the list, then calls Display_Menu, which installs an application-wide event filter and
 * starts a timer. Mouse selection leads straight to choose(), while the keyboard only moves the
 * highlight until Return is released; both end by unloading the window and passing owner tag and
 * caption to modMenu::MENU_Dispatch. Escape, a press on another window of the program or a timer
 * tick that finds the activation gone unloads it with no dispatch. Form_Unload clears the state
 * that the filter, the timer and the key handlers share.
 */
#include "vd/shell/CD_frmMenu.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "vd/shell/shell_support.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"
#include "vd/core/fatal_error.h"
#include "vd/shell/modMenu.h"
#include "vd/ui_common/modGraphics.h"
#include "vd/core/passing_over_errors.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace vd {
namespace {

const QString kFormName = QStringLiteral("CD_frmMenu");
constexpr const char* kModule = "CD_frmMenu";
constexpr int kRowHeight = 20;

} // namespace

CD_frmMenu::CD_frmMenu()
    : Form(kFormName, Placement::Window)
{
    // Unmanaged, so the window manager neither places, frames nor lists it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    // The list holds the focus, so the form needs the preview for Form_KeyUp to hear Escape and
    // Return.
    setKeyPreview(true);
    setStyleSheet(QStringLiteral("background: white;"));
    m_lstMenu = new platform::grid::Grid(QStringLiteral("lstMenu"), this);
    m_lstMenu->setGeometry(4, 4, 60, 0);
    m_lstMenu->view()->installEventFilter(this);
    connect(m_lstMenu, &platform::grid::Grid::SelectionChange, this,
            [this](int row, int /*column*/) { lstMenu_SelectionChange(row); });
    m_tmrMenuKiller = new QTimer(this);
    m_tmrMenuKiller->setObjectName(QStringLiteral("tmrMenuKiller"));
    m_tmrMenuKiller->setInterval(kKillerInterval);
    connect(m_tmrMenuKiller, &QTimer::timeout, this, [this] { tmrMenuKiller_Timer(); });
}

CD_frmMenu::~CD_frmMenu() = default;

CD_frmMenu& CD_frmMenu::instance() { return shell::loadedForm<CD_frmMenu>(kFormName); }

CD_frmMenu* CD_frmMenu::existing()
{
    return platform::ui::existingFormOf<CD_frmMenu>(kFormName);
}

void CD_frmMenu::Form_Load()
{
    guarded(kModule, "Form_Load", [this] {
        m_lstMenu->Clear(true);
        m_lstMenu->setImageList(&platform::grid::sharedImageList());
        m_lstMenu->setHeaderVisible(false);
        m_lstMenu->setGridLines(false);
        m_lstMenu->setBackColor(Qt::white);
        m_lstMenu->setForeColor(Qt::black);
        m_lstMenu->setHighlightColors(QColor(0x0a, 0x24, 0x6a), Qt::white);
        m_lstMenu->setDefaultRowHeight(kRowHeight);
        m_lstMenu->AddColumn(QStringLiteral("Menu"));
    });
}

// Undoes what Display_Menu set up. m_activeBefore is cleared only after the check that may hand
// the activation back to it.
void CD_frmMenu::Form_Unload(bool& /*cancel*/)
{
    m_tmrMenuKiller->stop();
    // Left installed, the filter would go on receiving the events of the whole program after the
    // menu has closed.
    qApp->removeEventFilter(this);
    // Closed while it has the focus (a choice, Esc): the window it came from
    // takes the keyboard again rather than nothing.
    if (QApplication::activeWindow() == this && m_activeBefore && m_activeBefore->isVisible())
        m_activeBefore->activateWindow();
    m_activeBefore = nullptr;
    m_activated = false;
    m_returnPressed = false;
}

void CD_frmMenu::applyGeometry(const modMenu::MenuGeometry& geometry)
{
    using platform::ui::pixelsToTwips;
    // Move takes twips, so the pixel values are converted; the grid calls below take pixels as
    // they are.
    Move(pixelsToTwips(static_cast<int>(geometry.Left)), pixelsToTwips(static_cast<int>(geometry.Top)),
         pixelsToTwips(static_cast<int>(geometry.Width)), pixelsToTwips(static_cast<int>(geometry.Height)));
    m_lstMenu->setColumnWidth(1, static_cast<int>(geometry.GridWidth));
    m_lstMenu->setGeometry(4, 4, static_cast<int>(geometry.GridWidth), static_cast<int>(geometry.GridHeight));
}

void CD_frmMenu::Display_Menu()
{
    guarded(kModule, "Display_Menu", [this] {
        m_lstMenu->show();
        // A menu refilled while it is shown keeps what it knew.
        if (QApplication::activeWindow() != this) {
            // Were this done while the menu itself is active, it would record itself as the window
            // to return to, and Form_Unload would have no other window to activate.
            m_activeBefore = QApplication::activeWindow();
            m_activated = false;
        }
        m_returnPressed = false;
        // The list has the focus as soon as the window is active.
        m_lstMenu->view()->setFocus(Qt::PopupFocusReason);
        Show();
        raise();
        // Watches the presses on every other window of the program.
        qApp->installEventFilter(this);
        // Starting a running timer only restarts its interval, and Qt keeps a single entry for a
        // filter installed twice, so a repeated call needs just the one clean-up in Form_Unload.
        m_tmrMenuKiller->start();
    });
}

void CD_frmMenu::lstMenu_SelectionChange(int row)
{
    guarded(kModule, "lstMenu_SelectionChange", [this, row] {
        if (!m_movingByKeyboard)
            choose(row);
    });
}

void CD_frmMenu::choose(int row)
{
    // Selection changes while the window is hidden, as during filling, are no choice. Row 0,
    // meaning nothing is highlighted, is dropped here too, so Return then does nothing.
    if (!isVisible() || row < 1 || row > m_lstMenu->Rows())
        return;
    // Caption and tag are copied before the unload, and the dispatch comes last, so the command
    // runs with the menu gone and may set up another menu without disturbing these values.
    const QString item = m_lstMenu->CellText(row, 1);
    const QString owner = m_ownerTag;
    Unload();
    modMenu::MENU_Dispatch(owner, item);
}

// Works out the target row and stops at the ends: with 5 rows, Down on row 5 gives min(6, 5) = 5
// and nothing changes. With no row highlighted, Down goes to the first row and Up to the last.
bool CD_frmMenu::moveHighlight(int key)
{
    const int rows = m_lstMenu->Rows();
    const int current = m_lstMenu->SelectedRow();
    int row = current;
    switch (key) {
    case Qt::Key_Down:
        row = current < 1 ? 1 : std::min(current + 1, rows);
        break;
    case Qt::Key_Up:
        row = current < 1 ? rows : std::max(current - 1, 1);
        break;
    case Qt::Key_Home:
        row = 1;
        break;
    case Qt::Key_End:
        row = rows;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true; // would move the list's selection, which is a choice
    default:
        return false;
    }
    // In an empty list Down and Home still give row 1, so the row count is checked before
    // selecting.
    if (rows > 0 && row != current) {
        // Raised around the selection call so that lstMenu_SelectionChange does not take the move
        // for a choice; the rollback lowers it again even if the call throws.
        const QScopedValueRollback moving(m_movingByKeyboard, true);
        m_lstMenu->setSelectedRow(row);
    }
    return true;
}

void CD_frmMenu::lstMenu_GotFocus()
{
    guarded(kModule, "lstMenu_GotFocus", [this] { modGraphics::Border_Object(*this, *m_lstMenu); });
}

void CD_frmMenu::Form_KeyUp(int keyCode, int /*shift*/)
{
    guarded(kModule, "Form_KeyUp", [this, keyCode] {
        // Return counts only if its press reached the list since the menu was shown. The release
        // of a Return pressed earlier, for instance to open the menu, finds the flag false;
        // std::exchange also uses the flag up, so one press gives at most one choice.
        if (keyCode == platform::ui::kKeyEscape)
            Unload();
        else if (keyCode == platform::ui::kKeyReturn && std::exchange(m_returnPressed, false))
            choose(m_lstMenu->SelectedRow());
    });
}

// Example: window A is active when the menu is shown. A tick that still finds A active waits, a
// later one that finds the menu active sets m_activated, and from then on a tick that finds A
// active again closes the menu.
void CD_frmMenu::tmrMenuKiller_Timer()
{
    passingOverErrors([this] {
        const QWidget* active = QApplication::activeWindow();
        if (active == this) {
            m_activated = true;
            return;
        }
        // Asked for on show, the activation may come late; until it has come
        // the window that was active then does not end the menu.
        if (!m_activated && active == m_activeBefore)
            return;
        m_tmrMenuKiller->stop();
        Unload();
    });
}

// Serves both as filter on the list's view and, while the menu is shown, on the application. Qt
// asks the application's filters first, so a key consumed there is not handled a second time
// through the view.
bool CD_frmMenu::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* const view = m_lstMenu->view();
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == view)
            lstMenu_GotFocus();
        break;
    case QEvent::KeyPress:
        if (watched == view) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The press is only noted and kept from the list; the choice waits for the release
                // in Form_KeyUp, so that the release does not land in the window that is active
                // after the menu.
                m_returnPressed = true;
                return true;
            }
            // Arrow keys on the numeric pad carry KeypadModifier, so they are let through as plain
            // ones.
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
                return moveHighlight(key->key());
        }
        break;
    case QEvent::MouseButtonPress:
        // A press on another window of the program ends the menu and goes on
        // to what it landed on.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() != this && isVisible())
            passingOverErrors([this] { Unload(); });
        break;
    default:
        break;
    }
    return Form::eventFilter(watched, event);
}

} // namespace vd
