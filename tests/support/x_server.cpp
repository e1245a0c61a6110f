#include "tests/support/x_server.h"

#include <QStandardPaths>

#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

bool XServer::start()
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
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1280x800x24", "-nolisten",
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
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
