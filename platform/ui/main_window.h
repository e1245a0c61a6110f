// The one window of the main interface. It fills the screen and hosts the
// toolbars, the six views and the quick-reference pane as child widgets;
// dialogs and tool windows are borderless windows of their own over it.
// "The screen" of every placement in twips is this window's area (see
// screen.h), so the interface lays out the same whatever the desktop around
// it looks like.
#pragma once

#include <QWidget>

#include <functional>

namespace platform::ui {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Borderless and sized to the primary screen; becomes the current one.
    MainWindow();
    ~MainWindow() override;

    // Shows the window with the whole screen, asked of the window manager
    // (full screen, above any panel).
    void showWholeScreen();

    // The main window in use, or null before the program made one.
    static MainWindow* current();

    // What a close from outside (the window manager's close, Alt+F4) does:
    // the program's own end, which hides the window itself. Unset, the
    // window closes as any window does.
    std::function<void()> onCloseRequest;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace platform::ui
