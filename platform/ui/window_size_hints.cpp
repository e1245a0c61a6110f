/*
 * Replaces an invalid base size with zero; a widget without a native window yet is left as it is.
 */
#include "platform/ui/window_size_hints.h"

#include <QWidget>
#include <QWindow>

namespace platform::ui {

void giveSaneSizeHints(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (handle && !handle->baseSize().isValid())
        handle->setBaseSize(QSize(0, 0));
}

} // namespace platform::ui
