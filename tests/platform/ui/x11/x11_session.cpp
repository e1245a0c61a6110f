#include "tests/platform/ui/x11/x11_session.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <csignal>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts `argv` with its standard output and error discarded (the server
// keeps `keepFd` open to tell its display number).
pid_t spawn(const std::vector<std::string>& argv, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// The X servers of tests that run side by side start one at a time, each
// holding this lock until it has told its display number: servers that look
// for a free display together can both take the same one. The desktop walks
// in Python take the same lock.
constexpr const char* kServerStartLock = "/tmp/vd-x-server-start.lock";

class ServerStartLock {
public:
    ServerStartLock()
        : m_fd(open(kServerStartLock, O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) // read only: another user's file serves
    {
        if (m_fd >= 0)
            flock(m_fd, LOCK_EX);
    }
    ~ServerStartLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    ServerStartLock(const ServerStartLock&) = delete;
    ServerStartLock& operator=(const ServerStartLock&) = delete;

private:
    int m_fd;
};

// Reads the display number that Xvfb writes to `fd` once it accepts clients.
QString readDisplayNumber(int fd)
{
    QByteArray number;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        number += c;
    return number.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number);
}

} // namespace

X11Session::~X11Session()
{
    stop(m_windowManager);
    stop(m_server);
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
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        reason = QStringLiteral("no pipe for the X server's display number");
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    {
        const ServerStartLock alone;
        // -noreset: see desktop_session.py; a server that resets as its last
        // client leaves drops a client connecting in that moment.
        m_server = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-noreset", "-screen", "0", screen,
                          "-nolisten", "tcp"},
                         pipeFds[1]);
        close(pipeFds[1]);
        m_display = readDisplayNumber(pipeFds[0]);
        close(pipeFds[0]);
    }
    if (m_display.isEmpty()) {
        reason = QStringLiteral("the X server (Xvfb) did not start");
        return false;
    }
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
