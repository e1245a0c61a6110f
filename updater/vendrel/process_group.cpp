#include "updater/vendrel/process_group.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>

namespace vendrel::process_group {

namespace {
// How long a killed group may take to be gone; the kernel ends killed
// processes at once, so this is only an upper bound.
constexpr int kKillWaitMilliseconds = 10000;
constexpr int kPollMilliseconds = 20;

// The group and the state of the process whose /proc/<pid>/stat this is.
// The fields after the command's closing parenthesis are: state, parent,
// group.
bool isLiveMemberOf(const QByteArray& stat, pid_t group)
{
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 2 && fields[0] != "Z" && fields[0] != "X" && fields[2].toLongLong() == group;
}
} // namespace

bool running(pid_t group)
{
    if (::kill(-group, 0) != 0 && errno == ESRCH)
        return false;
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        bool numeric = false;
        process.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/") + process + QStringLiteral("/stat"));
        if (stat.open(QIODevice::ReadOnly) && isLiveMemberOf(stat.readAll(), group))
            return true;
    }
    return false;
}

bool waitForEnd(pid_t group, QDeadlineTimer deadline)
{
    while (running(group)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(kPollMilliseconds);
    }
    return true;
}

void end(pid_t group)
{
    ::kill(-group, SIGKILL);
    waitForEnd(group, QDeadlineTimer(kKillWaitMilliseconds));
}

} // namespace vendrel::process_group
