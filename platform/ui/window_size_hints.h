// Gives every window of the program size hints a window manager can use.
//
// With a screen scale factor the toolkit announces a resize step of a few
// device pixels and, for a window that has no base size of its own, a base
// size of minus that step. Window managers that build the size from base plus
// steps (fluxbox) then turn the window into 65534 x 65534 pixels, which the
// program cannot even draw. Each window without a base size is given a base
// of zero just before it is first put on screen.
#pragma once

#include <QObject>

namespace platform::ui {

class WindowSizeHints : public QObject {
public:
    // Watches every window of the application from now on; idempotent.
    static void install();

private:
    explicit WindowSizeHints(QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform::ui
