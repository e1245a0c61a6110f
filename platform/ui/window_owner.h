// Keeps every window of the program above the window it belongs to.
//
// Each top-level window (dialogs, tool windows, module windows, the
// platform's own boxes) is made transient for its owner just before it is
// first put on screen, and again at every later show: the window system
// writes that hint only when it maps a window, and a window manager keeps a
// transient window above its owner. The owner is the window's parent widget
// where it has one, else the window that was active when it was shown (the
// dialog it was opened from), else the main window. Every window is given
// sane size hints at the same moment (window_size_hints.h).
//
// A window manager that ignores the hint, or a window lowered by hand, can
// still leave a dialog under the main window while the dialog keeps the rest
// of the program from taking input. So when a window that such a dialog
// blocks is activated or clicked, the blocking windows it owns are raised
// and activated again: a modal window, or a window of the dialog pattern
// (open while every other form is disabled). Not while a menu or another
// popup of the program is open: it takes the clicks then.
#pragma once

#include <QObject>

class QWidget;

namespace platform::ui {

class WindowOwnership : public QObject {
public:
    // Watches every window of the application from now on; idempotent.
    static void install();

private:
    explicit WindowOwnership(QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    static void giveOwner(QWidget& window);
    static void raiseBlockingWindows(QWidget& owner);
};

} // namespace platform::ui
