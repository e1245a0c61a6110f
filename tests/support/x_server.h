// A private X server (Xvfb) for tests whose program loses its display:
// ending the server is what a log-out whose display manager ends the server,
// or a remote display lost, does to the programs on it. Servers of tests
// that run side by side start one at a time under the lock that every test
// of the tree takes, each telling its display number once it accepts clients.
// Also the server under the window tests' window manager (X11Session).
#pragma once

#include <QString>

#include <sys/types.h>

class XServer {
public:
    XServer() = default;
    ~XServer() { end(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // False when no server could be started (Xvfb missing).
    bool start(int width = 1280, int height = 800);
    QString display() const { return QStringLiteral(":") + m_display; }
    // Ends the server as a log-out does, and waits until it has ended.
    void end();

private:
    void wakeUp() const;

    pid_t m_pid = -1;
    QString m_display;
};
