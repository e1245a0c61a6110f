#include "tests/support/local_http_server.h"

#include <QHostAddress>
#include <QTcpServer>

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

} // namespace

LocalHttpServer::LocalHttpServer(const QString& folder)
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(serverScript), folder});
    // The server tells its port once it listens (it binds before it
    // prints), so the port then answers. On a loaded machine
    // python3 may take long to get there: the wait is for that line, or for
    // python3's end, never for a time.
    if (!m_process.waitForStarted(-1))
        return;
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(-1);
    const quint16 port = m_process.readLine().trimmed().toUShort();
    if (port != 0) {
        m_port = port;
        return;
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
