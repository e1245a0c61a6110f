#include "updater/vendrel/step_processes.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <csignal>
#include <set>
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

// The state letter and the parent from the text of a /proc stat file; the
// fields after the command's closing parenthesis are: state, parent. False
// when the text is not such a file's.
bool parseStat(const QByteArray& text, char& state, pid_t& parent)
{
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 2 || fields[0].isEmpty())
        return false;
    state = fields[0][0];
    parent = static_cast<pid_t>(fields[1].toLongLong());
    return true;
}

bool isEndedState(char state)
{
    return state == 'Z' || state == 'X';
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether a thread of the process still lives. The process shows as ended
// (Z) as soon as its main thread has ended, while its other threads may run
// on: it has ended only when every one of them has.
bool hasLiveThread(const char* pid)
{
    const QByteArray tasksPath = QByteArray("/proc/") + pid + "/task";
    bool live = false;
    if (DIR* tasks = ::opendir(tasksPath.constData())) {
        while (const dirent* entry = ::readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            char state = 0;
            pid_t parent = 0;
            if (parseStat(readAll(QString::fromLatin1(tasksPath + '/' + entry->d_name + "/stat")), state, parent)
                && !isEndedState(state))
                live = true;
        }
        ::closedir(tasks);
    }
    return live;
}

// Parent and state of the process from its /proc/<pid>/stat and those of
// its threads. False when the process has gone.
bool readStatus(const char* pid, ProcessStatus& status)
{
    char state = 0;
    if (!parseStat(readAll(QStringLiteral("/proc/%1/stat").arg(QLatin1String(pid))), state, status.parent))
        return false;
    status.ended = isEndedState(state) && !hasLiveThread(pid);
    return true;
}

// The process numbers in the text `list` (blank-separated).
void addNumbers(const QByteArray& list, std::set<pid_t>& into)
{
    for (const QByteArray& number : list.split(' ')) {
        bool ok = false;
        const pid_t pid = static_cast<pid_t>(number.trimmed().toLongLong(&ok));
        if (ok && pid > 0)
            into.insert(pid);
    }
}

// The children of the process `pid` (alive or ended and not yet
// collected), as the kernel lists them for each of its threads; false when
// it keeps no such lists.
bool childrenOf(pid_t pid, std::set<pid_t>& children)
{
    bool listed = false;
    const QByteArray tasksPath = "/proc/" + QByteArray::number(pid) + "/task";
    if (DIR* tasks = ::opendir(tasksPath.constData())) {
        while (const dirent* entry = ::readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            QFile list(QString::fromLatin1(tasksPath + '/' + entry->d_name + "/children"));
            if (list.open(QIODevice::ReadOnly)) {
                listed = true;
                addNumbers(list.readAll(), children);
            }
        }
        ::closedir(tasks);
    }
    return listed;
}

// The launcher's own children: as above, or, where the kernel keeps no
// lists, every process whose parent it is.
std::set<pid_t> ownChildren()
{
    std::set<pid_t> children;
    const pid_t self = ::getpid();
    if (childrenOf(self, children))
        return children;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            ProcessStatus status;
            if (pid > 0 && *end == '\0' && readStatus(entry->d_name, status) && status.parent == self)
                children.insert(static_cast<pid_t>(pid));
        }
        ::closedir(proc);
    }
    return children;
}

bool isSubreaper()
{
    int flag = 0;
    return ::prctl(PR_GET_CHILD_SUBREAPER, &flag) == 0 && flag != 0;
}

} // namespace

// The step's processes found among the launcher's own children: those
// that run, and whether any was there at all. Since the launcher is the
// subreaper of the step, every process of the step that still runs has an
// unbroken line of parents, running or ended but not collected, up to one
// of the launcher's children; a scan that finds none of them has found
// that the whole step has ended, however fast its processes fork. An ended
// child is collected here, after its own children were handed to the
// launcher, so the next scan sees those.
struct StepProcesses::Scan {
    std::vector<pid_t> runningChildren;
    bool any = false;
};

StepProcesses::StepProcesses()
    : m_earlierChildren(ownChildren())
    , m_wasSubreaper(isSubreaper())
{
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
    Scan found;
    for (const pid_t pid : ownChildren()) {
        if (m_earlierChildren.count(pid))
            continue;
        ProcessStatus status;
        const QByteArray number = QByteArray::number(pid);
        if (!readStatus(number.constData(), status))
            continue; // collected meanwhile
        found.any = true;
        if (!status.ended)
            found.runningChildren.push_back(pid);
        else
            ::waitpid(pid, nullptr, WNOHANG);
    }
    return found;
}

bool StepProcesses::running()
{
    return scan().any;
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

// First the whole tree is stopped, from the launcher's children down, pass
// after pass until a pass finds no process it has not stopped: a stopped
// process cannot start another, so a chain that forks faster than it can be
// killed level by level is caught whole. A stopped process keeps its number
// (it cannot end, and once killed stays uncollected until its parent, or the
// launcher, collects it), so the stopped ones are then killed by number
// without a race. Then the launcher's own children are killed and collected
// until none is left; the children of a killed process are handed to the
// launcher as it dies and go in the next round.
void StepProcesses::end()
{
    const QDeadlineTimer deadline(kKillWaitMilliseconds);
    std::set<pid_t> stopped;
    for (bool found = true; found && !deadline.hasExpired();) {
        found = false;
        std::vector<pid_t> pending = scan().runningChildren;
        while (!pending.empty()) {
            const pid_t pid = pending.back();
            pending.pop_back();
            if (stopped.insert(pid).second) {
                ::kill(pid, SIGSTOP);
                found = true;
            }
            std::set<pid_t> children;
            childrenOf(pid, children);
            pending.insert(pending.end(), children.begin(), children.end());
        }
    }
    for (const pid_t pid : stopped)
        ::kill(pid, SIGKILL);
    for (Scan found = scan(); found.any && !deadline.hasExpired(); found = scan()) {
        for (const pid_t child : found.runningChildren)
            ::kill(child, SIGKILL);
        QThread::msleep(kKillPollMilliseconds);
    }
}

} // namespace vendrel
