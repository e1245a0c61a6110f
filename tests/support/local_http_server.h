// A real HTTP server on 127.0.0.1 for the tests that fetch pages and files: Python's http.server
// serving one folder on a free port, started by the constructor and stopped
// by the destructor. Needs no network beyond the loopback interface. The
// addresses "endless/<name>" and "trickle/<name>" (or a name that holds
// ".endless." or ".trickle.") play hostile servers: a body that never ends,
// sent as fast as possible or a byte every 0.2 s. A file whose name holds
// ".late." is served half a second late.
#pragma once

#include <QProcess>
#include <QString>

class LocalHttpServer {
public:
    // Starts serving `folder`; check isRunning() afterwards.
    explicit LocalHttpServer(const QString& folder);
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool isRunning() const { return m_port != 0; }
    // The address of a file below the served folder.
    QString url(const QString& file) const;

private:
    void stop();

    QProcess m_process;
    quint16 m_port = 0;
};

// A loopback port that nothing listens on.
quint16 unusedLoopbackPort();
