#include "platform/ui/window_owner.h"

#include "platform/ui/form.h"
#include "platform/ui/main_window.h"
#include "platform/ui/window_size_hints.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform::ui {

namespace {

// Windows that float by design and have no owner to stay above.
bool isOwnerless(const QWidget& window)
{
    if (window.windowFlags().testFlag(Qt::BypassWindowManagerHint))
        return true; // no window manager keeps it anywhere
    switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return true;
    default:
        return &window == MainWindow::current();
    }
}

QWindow* visibleHandle(QWidget* window)
{
    return window && window->isVisible() && window->windowHandle() ? window->windowHandle() : nullptr;
}

// The window that `window` was opened from: its parent's window, else the
// window that was active, else the main window.
QWindow* openerOf(QWidget& window)
{
    if (QWidget* parent = window.parentWidget())
        return parent->window()->windowHandle();
    QWidget* active = QApplication::activeWindow();
    if (active && active != &window && !isOwnerless(*active)) {
        if (QWindow* handle = visibleHandle(active))
            return handle;
    }
    return visibleHandle(MainWindow::current());
}

// While the main window is on screen every window belongs to it directly,
// whichever window it was opened from: window managers keep the full-screen
// main window above their panels only while the window with the focus is the
// main window or transient for it (fluxbox looks one step up, no further).
// The exception is a window without modality opened while a modal window is
// up: only a window that the modal window owns takes input then.
QWindow* ownerOf(QWidget& window)
{
    QWindow* main = visibleHandle(MainWindow::current());
    const QWidget* modal = QApplication::activeModalWidget();
    const bool blockedUnlessOwnedByModal = modal && modal != &window && !window.isModal();
    if (main && !blockedUnlessOwnedByModal)
        return main;
    return openerOf(window);
}

// The owner holds a form that is disabled: a dialog of the dialog pattern is
// open, the only enabled form.
bool holdsDisabledForm(const QWidget& owner)
{
    const auto forms = owner.findChildren<Form*>(Qt::FindDirectChildrenOnly);
    return std::any_of(forms.begin(), forms.end(), [](const Form* form) { return !form->isEnabled(); });
}

// The visible, enabled forms of the dialog pattern that `owner` owns.
QList<QWidget*> ownedDialogs(const QWidget& owner)
{
    QList<QWidget*> dialogs;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(window);
        if (form && form->isVisible() && form->isEnabled() && form->windowHandle()
            && form->windowHandle()->transientParent() == owner.windowHandle())
            dialogs << form;
    }
    return dialogs;
}

// `owner` is `window`'s owner or an owner of its owner.
bool owns(const QWidget& owner, const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    for (const QWindow* up = handle ? handle->transientParent() : nullptr; up; up = up->transientParent()) {
        if (up == owner.windowHandle())
            return true;
    }
    return false;
}

void bringUp(QWidget& window)
{
    window.raise();
    window.activateWindow();
}

} // namespace

void WindowOwnership::install()
{
    static WindowOwnership* const filter = [] {
        auto* created = new WindowOwnership(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(created);
        return created;
    }();
    (void)filter;
}

WindowOwnership::WindowOwnership(QObject* parent)
    : QObject(parent)
{
}

bool WindowOwnership::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Sent before the window system maps the window: the hints go with the map.
        if (widget->isWindow()) {
            giveSaneSizeHints(*widget);
            if (!isOwnerless(*widget))
                giveOwner(*widget);
        }
        break;
    case QEvent::WindowActivate:
    case QEvent::MouseButtonPress:
        // A window's activation comes to every widget in it: the window's
        // own counts, and the rest would ask the window manager again and
        // again to activate the blocking window. An open menu or other
        // popup of ours takes every press, its own items' included; a
        // window raised now would lie over it.
        if (event->type() == QEvent::WindowActivate && !widget->isWindow())
            break;
        if (!QApplication::activePopupWidget())
            raiseBlockingWindows(*widget->window());
        break;
    default:
        break;
    }
    return false;
}

void WindowOwnership::giveOwner(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    QWindow* owner = ownerOf(window);
    if (owner && owner != handle)
        handle->setTransientParent(owner);
}

void WindowOwnership::raiseBlockingWindows(QWidget& owner)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Every window but the modal one and those it owns waits for it.
        QWidget& blocking = *modal->window();
        if (blocking.isVisible() && &owner != &blocking && !owns(blocking, owner))
            bringUp(blocking);
        return;
    }
    if (!holdsDisabledForm(owner))
        return;
    const QList<QWidget*> dialogs = ownedDialogs(owner);
    for (QWidget* dialog : dialogs)
        dialog->raise();
    if (!dialogs.isEmpty())
        dialogs.last()->activateWindow();
}

} // namespace platform::ui
