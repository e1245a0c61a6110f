// Size hints a window manager can use, for every window of the program.
//
// With a screen scale factor the toolkit announces a resize step of a few
// device pixels and, for a window that has no base size of its own, a base
// size of minus that step. Window managers that build the size from base plus
// steps (fluxbox) then turn the window into 65534 x 65534 pixels, which the
// program cannot even draw.
#pragma once

class QWidget;

namespace platform::ui {

// Gives `window` a base size of zero where it has none; called just before
// the window is put on screen, as its hints go with the map.
void giveSaneSizeHints(QWidget& window);

} // namespace platform::ui
