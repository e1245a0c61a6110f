#include "tests/support/local_http_server.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

// Binds port 0 so the system picks a free port, tells the port on its first
// line once it listens, and serves quietly with a thread per request so that
// several downloads run at once. Two addresses answer with a body that never
// ends: "endless/<any>" as fast as it can, "trickle/<any>" (or any name
// that holds ".trickle.") a byte every 0.2 s; a file whose name holds
// ".late." is served after half a second.
const char* const serverScript = R"(
import functools, http.server, sys, time
class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        for prefix, chunk, pause in (("/endless/", b"\0" * 65536, 0), ("/trickle/", b"x", 0.2)):
            if self.path.startswith(prefix) or ".%s." % prefix.strip("/") in self.path:
                self.send_response(200)
                self.end_headers()
                try:
                    while True:
                        self.wfile.write(chunk)
                        self.wfile.flush()
                        time.sleep(pause)
                except OSError:
                    pass
                return
        if ".late." in self.path:
            time.sleep(0.5)
        super().do_GET()
handler = functools.partial(QuietHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

bool portAnswers(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

} // namespace

LocalHttpServer::LocalHttpServer(const QString& folder)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(serverScript), folder});
    if (!m_process.waitForStarted(10000))
        return;
    QDeadlineTimer deadline(20000);
    while (!m_process.canReadLine() && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
    }
    const quint16 port = m_process.readLine().trimmed().toUShort();
    while (port != 0 && !deadline.hasExpired()) {
        if (portAnswers(port)) {
            m_port = port;
            return;
        }
        QThread::msleep(50);
    }
    stop();
}

LocalHttpServer::~LocalHttpServer()
{
    stop();
}

QString LocalHttpServer::url(const QString& file) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(file);
}

void LocalHttpServer::stop()
{
    m_port = 0;
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

quint16 unusedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
