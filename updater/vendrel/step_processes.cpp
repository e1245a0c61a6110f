#include "updater/vendrel/step_processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <csignal>
#include <map>
#include <vector>

#include <dirent.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vendrel {

namespace {

// How long killed processes may take to be gone; the kernel ends killed
// processes at once, so this is only an upper bound.
constexpr int kKillWaitMilliseconds = 10000;
constexpr int kPollMilliseconds = 20;
constexpr int kKillPollMilliseconds = 2;

struct ProcessStatus {
    pid_t parent = 0;
    bool ended = false; // a zombie: ended, waiting to be collected
};

// Parent and state of the process from its /proc/<pid>/stat; the fields
// after the command's closing parenthesis are: state, parent. False when
// the process has gone.
bool readStatus(const char* pid, ProcessStatus& status)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QLatin1String(pid)));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 2)
        return false;
    status.ended = fields[0] == "Z" || fields[0] == "X";
    status.parent = static_cast<pid_t>(fields[1].toLongLong());
    return true;
}

// Every process of the system with its status.
std::map<pid_t, ProcessStatus> allProcesses()
{
    std::map<pid_t, ProcessStatus> processes;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return processes;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        ProcessStatus status;
        if (pid > 0 && *end == '\0' && readStatus(entry->d_name, status))
            processes.emplace(static_cast<pid_t>(pid), status);
    }
    ::closedir(proc);
    return processes;
}

bool isSubreaper()
{
    int flag = 0;
    return ::prctl(PR_GET_CHILD_SUBREAPER, &flag) == 0 && flag != 0;
}

} // namespace

// The step's processes that still run: all of them, and those that are the
// launcher's own children (the only ones it may signal without a race: a
// child's number cannot go to another process before the launcher collects
// it).
struct StepProcesses::Scan {
    std::vector<pid_t> running;
    std::vector<pid_t> runningChildren;
};

StepProcesses::StepProcesses()
    : m_wasSubreaper(isSubreaper())
{
    const pid_t self = ::getpid();
    for (const auto& [pid, status] : allProcesses()) {
        if (status.parent == self)
            m_earlierChildren.insert(pid);
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

StepProcesses::~StepProcesses()
{
    if (running())
        end();
    if (!m_wasSubreaper)
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

StepProcesses::Scan StepProcesses::scan()
{
    const std::map<pid_t, ProcessStatus> processes = allProcesses();
    std::multimap<pid_t, pid_t> childrenOf;
    for (const auto& [pid, status] : processes)
        childrenOf.emplace(status.parent, pid);
    const pid_t self = ::getpid();
    Scan found;
    std::vector<pid_t> pending{self};
    while (!pending.empty()) {
        const pid_t parent = pending.back();
        pending.pop_back();
        const auto [first, last] = childrenOf.equal_range(parent);
        for (auto it = first; it != last; ++it) {
            const pid_t pid = it->second;
            if (parent == self && m_earlierChildren.count(pid))
                continue;
            pending.push_back(pid);
            if (!processes.at(pid).ended) {
                found.running.push_back(pid);
                if (parent == self)
                    found.runningChildren.push_back(pid);
            } else if (parent == self && pid != m_program) {
                // An orphan handed to the launcher has ended: collected, so
                // it does not stay behind as a zombie.
                ::waitpid(pid, nullptr, WNOHANG);
            }
        }
    }
    return found;
}

bool StepProcesses::running()
{
    return !scan().running.empty();
}

bool StepProcesses::waitForEnd(QDeadlineTimer deadline)
{
    while (running()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(kPollMilliseconds);
    }
    return true;
}

// Only the launcher's own children are killed; the children of a killed
// process are handed to the launcher as it dies and are killed in the next
// round, so the whole tree goes, level by level.
void StepProcesses::end()
{
    const QDeadlineTimer deadline(kKillWaitMilliseconds);
    for (Scan found = scan(); !found.running.empty() && !deadline.hasExpired(); found = scan()) {
        for (const pid_t child : found.runningChildren)
            ::kill(child, SIGKILL);
        QThread::msleep(kKillPollMilliseconds);
    }
}

} // namespace vendrel
