// A private X server (Xvfb) with a window manager on it (openbox, unless the
// environment names another), for tests that need real windows: stacking,
// transient hints, clicks. Started before the QApplication, stopped when the
// session ends.
#pragma once

#include "tests/support/x_server.h"

#include <QString>

#include <sys/types.h>

class X11Session {
public:
    X11Session() = default;
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    // Starts the server at `width` x `height` and the window manager, and
    // points DISPLAY at them. False, with the reason, when either cannot start.
    bool start(int width, int height, QString& reason);
    const QString& display() const { return m_display; }

    // Once the QApplication exists: waits until the window manager manages a
    // window mapped now. It announces itself before its start-up is over, and
    // a window mapped in that moment can be lost for good.
    bool waitUntilWindowsAreManaged(QString& reason) const;

    // The window manager started: openbox, or the one VD_X11_WINDOW_MANAGER names.
    static QString windowManager();

    // Why the tests of the program are skipped, or empty when the session runs.
    static QString& skipReason();

private:
    bool waitForWindowManager() const;

    XServer m_server;
    pid_t m_windowManager = -1;
    QString m_display;
};

// Runs `program` with `arguments` on the session's display; its standard
// output, or an empty text when it fails.
QString runX11Tool(const QString& program, const QStringList& arguments);
