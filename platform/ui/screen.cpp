/*
 * Both functions try the main window first and the primary screen next, so size and origin
 * describe the same area.
 */
#include "platform/ui/screen.h"

#include "platform/ui/main_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform::ui {

QSize screenSizePixels()
{
    if (const MainWindow* window = MainWindow::current())
        return window->size();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    // With neither, the size is Qt's invalid one, -1 by -1, while screenOrigin gives 0, 0.
    return {};
}

QPoint screenOrigin()
{
    if (const MainWindow* window = MainWindow::current())
        return window->mapToGlobal(QPoint(0, 0));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().topLeft();
    return {};
}

} // namespace platform::ui
