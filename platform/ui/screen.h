// "The screen" as the program's geometry sees it: the main window's area when
// there is a main window, otherwise the primary screen.
#pragma once

#include <QPoint>
#include <QSize>

namespace platform::ui {

// Size of the screen in pixels.
QSize screenSizePixels();
// Top-left corner of the screen in global (desktop) coordinates.
QPoint screenOrigin();

} // namespace platform::ui
