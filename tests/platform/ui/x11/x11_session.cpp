#include "tests/platform/ui/x11/x11_session.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts `argv` with its standard output and error discarded.
pid_t spawn(const std::vector<std::string>& argv)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd)
        close(fd);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

} // namespace

// The window manager ends with its connection to the server. Its own handler
// of TERM, like the server's, only sets a flag that its loop reads before it
// sleeps, so a TERM of its own could wait for an event that never comes.
X11Session::~X11Session()
{
    m_server.end();
    if (m_windowManager > 0)
        waitpid(m_windowManager, nullptr, 0);
}

QString X11Session::windowManager()
{
    const QString chosen = qEnvironmentVariable("VD_X11_WINDOW_MANAGER");
    return chosen.isEmpty() ? QStringLiteral("openbox") : chosen;
}

QString& X11Session::skipReason()
{
    static QString reason;
    return reason;
}

bool X11Session::start(int width, int height, QString& reason)
{
    const QString manager = windowManager();
    for (const QString& tool : {QStringLiteral("Xvfb"), manager, QStringLiteral("xprop"), QStringLiteral("xdotool")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            reason = QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(tool);
            return false;
        }
    }
    if (!m_server.start(width, height)) {
        reason = QStringLiteral("the X server (Xvfb) did not start");
        return false;
    }
    m_display = m_server.display();
    qputenv("DISPLAY", m_display.toLatin1());
    std::vector<std::string> command{manager.toStdString()};
    if (manager == QLatin1String("openbox"))
        command.emplace_back("--sm-disable");
    m_windowManager = spawn(command);
    if (!waitForWindowManager()) {
        reason = QStringLiteral("the window manager (%1) did not start on ").arg(manager) + m_display;
        return false;
    }
    return true;
}

bool X11Session::waitForWindowManager() const
{
    QElapsedTimer clock;
    clock.start();
    // A loaded machine (the whole suite in parallel) can take many seconds to start it.
    while (clock.elapsed() < 30000) {
        if (runX11Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id")))
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool X11Session::waitUntilWindowsAreManaged(QString& reason) const
{
    const auto isListed = [](const QWidget& window) {
        const QString id = QStringLiteral("0x") + QString::number(window.winId(), 16);
        return runX11Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")})
            .contains(id);
    };
    QWidget probe;
    probe.setGeometry(0, 0, 40, 40);
    QElapsedTimer clock;
    clock.start();
    // A map request the window manager lost is not answered: ask again, each
    // time waiting twice as long, since a busy machine may just be slow.
    for (int patience = 2000; clock.elapsed() < 30000; patience *= 2) {
        probe.show();
        if (QTest::qWaitFor([&] { return isListed(probe); }, patience))
            return true;
        probe.hide();
    }
    reason = QStringLiteral("the window manager (%1) manages no window on ").arg(windowManager()) + m_display;
    return false;
}

QString runX11Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}
