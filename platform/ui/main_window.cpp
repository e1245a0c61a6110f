#include "platform/ui/main_window.h"

#include "platform/ui/window_owner.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace platform::ui {
namespace {
MainWindow* g_current = nullptr;
} // namespace

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MainWindow"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    g_current = this;
    // From now on every window has an owner to stay above.
    WindowOwnership::install();
}

MainWindow::~MainWindow()
{
    if (g_current == this)
        g_current = nullptr;
}

void MainWindow::showWholeScreen()
{
    // On the offscreen platform (the tests and the form renderer) there is no
    // window manager to ask: the window keeps the size it was given, which
    // stands in for the screen there.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        showNormal();
    else
        showFullScreen();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!onCloseRequest) {
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    onCloseRequest();
}

MainWindow* MainWindow::current()
{
    return g_current;
}

} // namespace platform::ui
