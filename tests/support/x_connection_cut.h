// Stands between a program and its X server as a display of its own, and
// breaks the program's connection when, once armed, the program sends a
// given request: as if the server ended just as it was asked. The program
// then meets a broken connection in the middle of its work, at that very
// request, every run.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <thread>

class XConnectionCut {
public:
    // Forwards to the server at `serverDisplay` (":N").
    explicit XConnectionCut(const QString& serverDisplay);
    ~XConnectionCut();
    XConnectionCut(const XConnectionCut&) = delete;
    XConnectionCut& operator=(const XConnectionCut&) = delete;

    // False when no display of its own could be had.
    bool listening() const { return m_listener >= 0; }
    QString display() const { return QStringLiteral(":") + QString::number(m_number); }
    // From now on the next request of the extension's `major` opcode and
    // the `minor` one breaks the connection it comes on, unanswered.
    void cutAt(std::uint8_t major, std::uint8_t minor);
    // Whether a connection was broken so.
    bool cut() const { return m_cut; }

private:
    void serve();

    QString m_serverSocket;
    int m_number = -1;
    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    QString m_lockFile;
    std::atomic<int> m_armedRequest = -1;
    std::atomic<bool> m_cut = false;
    std::thread m_thread;
};
