// Moving a borderless window by dragging its surface: from a left-button
// press, the window follows the pointer until the button is released.
#pragma once

class QWidget;

namespace platform::ui {

// Starts the move of `window` for the press in progress. The window system
// moves the window where it can; elsewhere the window follows the pointer's
// moves itself.
void startSurfaceDrag(QWidget* window);

} // namespace platform::ui
