#include "platform/ui/window_size_hints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform::ui {

void WindowSizeHints::install()
{
    static WindowSizeHints* const filter = [] {
        auto* created = new WindowSizeHints(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(created);
        return created;
    }();
    (void)filter;
}

WindowSizeHints::WindowSizeHints(QObject* parent)
    : QObject(parent)
{
}

bool WindowSizeHints::eventFilter(QObject* watched, QEvent* event)
{
    // Sent before the window system maps the window: the hints go with the map.
    if (event->type() != QEvent::Show)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    QWindow* handle = widget->windowHandle();
    if (handle && !handle->baseSize().isValid())
        handle->setBaseSize(QSize(0, 0));
    return false;
}

} // namespace platform::ui
