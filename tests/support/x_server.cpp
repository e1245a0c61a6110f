#include "tests/support/x_server.h"

#include <QStandardPaths>

#include <csignal>
#include <cstddef>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Opens a connection to the Unix socket `path` and closes it again; an
// abstract socket's path starts with a NUL.
void knockAt(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return;
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address),
              static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size()));
    ::close(fd);
}

} // namespace

bool XServer::start(int width, int height)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        return false;
    int number[2];
    if (::pipe(number) != 0)
        return false;
    const int lock = ::open("/tmp/vd-x-server-start.lock", O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    m_pid = ::fork();
    if (m_pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(number[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // -noreset: a server that resets as its last client leaves drops a
        // client connecting in that moment.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", screen.c_str(), "-nolisten",
                 "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(number[1]);
    char c = 0;
    while (::read(number[0], &c, 1) == 1 && c != '\n')
        m_display += QLatin1Char(c);
    ::close(number[0]);
    if (lock >= 0)
        ::close(lock);
    return !m_display.isEmpty();
}

void XServer::end()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    wakeUp();
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

// The server's handler of TERM only sets a flag, which its loop reads before
// it goes to sleep: a TERM that comes between the two is seen at the next
// event, and an idle server's next one may be minutes away. A connection to
// its sockets is such an event; by the time the server learns of it, the
// TERM sent before has been taken.
void XServer::wakeUp() const
{
    const std::string socket = "/tmp/.X11-unix/X" + m_display.toStdString();
    knockAt(std::string(1, '\0') + socket);
    knockAt(socket);
}
