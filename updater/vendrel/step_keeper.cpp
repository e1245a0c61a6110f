#include "updater/vendrel/step_keeper.h"

#include "vd/core/raw_folder_entries.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vendrel {

namespace {

// What the keeper tells the launcher: that the program runs, or could not
// be started (with the system's error), and once it ended, its wait status.
struct KeeperReport {
    std::int32_t kind;
    std::int32_t value;
};
constexpr std::int32_t kRunning = 'R';
constexpr std::int32_t kNotStarted = 'E';
constexpr std::int32_t kEnded = 'S';

// How often the keeper looks whether the launcher still lives.
constexpr long kWatchNanoseconds = 10'000'000;

// The signals the keeper ignores: those by which the session asks the
// launcher to end (the launcher then ends the step), and the one a write to
// a launcher that has gone would raise (the keeper must outlive the
// launcher to end the step).
constexpr int kIgnoredByKeeper[] = {SIGTERM, SIGHUP, SIGINT, SIGPIPE};

// Everything the keeper needs, made before the fork: in the copy of a
// process with other threads, the keeper may only make system calls.
struct KeeperPlan {
    const char* program;
    char* const* arguments;
    char* const* environment;
    const char* folder;
    int report;
    pid_t launcher;
};

void setDisposition(int signal, void (*action)(int))
{
    struct sigaction disposition {};
    disposition.sa_handler = action;
    ::sigaction(signal, &disposition, nullptr);
}

// Every signal back at its usual action (the launcher's handlers, and what
// it ignores, are not the forked process's), unblocked.
void defaultSignals()
{
    for (int signal = 1; signal < NSIG; ++signal)
        if (signal != SIGKILL && signal != SIGSTOP)
            setDisposition(signal, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

bool writeWhole(int fd, const void* data, std::size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, at, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void tell(int fd, std::int32_t kind, std::int32_t value)
{
    const KeeperReport report{kind, value};
    writeWhole(fd, &report, sizeof report);
}

void sleepFor(long nanoseconds)
{
    const timespec interval{0, nanoseconds};
    ::nanosleep(&interval, nullptr);
}

// The number at the start of `text`, or -1 when it does not start with a digit.
long leadingNumber(const char* text)
{
    if (*text < '0' || *text > '9')
        return -1;
    long number = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        number = number * 10 + (*text - '0');
    return number;
}

// The parent of the process whose entry of /proc is `name`, read from its
// stat file, whose fields after the command's closing parenthesis are the
// state and the parent; 0 when it cannot be read.
long parentOf(int proc, const char* name)
{
    char path[64];
    std::size_t at = 0;
    for (const char* part : {name, "/stat"})
        for (; *part != '\0' && at + 1 < sizeof path; ++part)
            path[at++] = *part;
    path[at] = '\0';
    const int stat = ::openat(proc, path, O_RDONLY | O_CLOEXEC);
    if (stat < 0)
        return 0;
    char text[512];
    const ssize_t length = ::read(stat, text, sizeof text - 1);
    ::close(stat);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    const char* close = nullptr;
    for (const char* c = text; *c != '\0'; ++c)
        if (*c == ')')
            close = c;
    // ") S 1234": the parent begins four characters after the parenthesis.
    return close && close + 4 < text + length ? leadingNumber(close + 4) : 0;
}

// Kills every child of the keeper found in /proc; the children of a killed
// one are handed to the keeper, the subreaper, and go in the next round.
void killChildren(pid_t keeper)
{
    const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0)
        return;
    vd::raw_folder::forEachEntry(proc, [&](const char* name, unsigned char) {
        const long pid = leadingNumber(name);
        if (pid > 0 && parentOf(proc, name) == keeper)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        return true;
    });
    ::close(proc);
}

// The launcher is gone: every process of the step is killed and collected.
[[noreturn]] void endTheStep()
{
    const pid_t keeper = ::getpid();
    for (;;) {
        killChildren(keeper);
        pid_t collected = 0;
        while ((collected = ::waitpid(-1, nullptr, WNOHANG)) > 0) {
        }
        if (collected < 0 && errno == ECHILD)
            ::_exit(0);
        sleepFor(1'000'000);
    }
}

// The program's process: every signal at its usual action, started in its
// folder. Tells the keeper why it could not start.
[[noreturn]] void startProgram(const KeeperPlan& plan, int startFailure)
{
    defaultSignals();
    if (::chdir(plan.folder) == 0)
        ::execve(plan.program, plan.arguments, plan.environment);
    const int error = errno;
    writeWhole(startFailure, &error, sizeof error);
    ::_exit(127);
}

// Starts the program, tells the launcher whether it runs, then collects the
// step's processes until none is left, telling the program's wait status
// when it ends; ends the step should the launcher go before.
[[noreturn]] void keep(const KeeperPlan& plan)
{
    defaultSignals();
    for (const int signal : kIgnoredByKeeper)
        setDisposition(signal, SIG_IGN);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // The launcher's files (its markers, its display connection) are not
    // the step's: only the standard channels and the report stay open.
    ::syscall(SYS_close_range, 3, plan.report - 1, 0);
    ::syscall(SYS_close_range, plan.report + 1, ~0U, 0);
    int startFailure[2];
    if (::pipe2(startFailure, O_CLOEXEC) != 0) {
        tell(plan.report, kNotStarted, errno);
        ::_exit(1);
    }
    const pid_t program = ::fork();
    if (program == 0)
        startProgram(plan, startFailure[1]);
    ::close(startFailure[1]);
    int error = program < 0 ? errno : 0;
    if (program > 0) {
        ssize_t read = 0;
        while ((read = ::read(startFailure[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        if (read != sizeof error)
            error = 0;
    }
    ::close(startFailure[0]);
    tell(plan.report, error == 0 ? kRunning : kNotStarted, error);
    for (;;) {
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(-1, &status, WNOHANG)) > 0)
            if (ended == program && error == 0)
                tell(plan.report, kEnded, status);
        if (ended < 0 && errno == ECHILD)
            ::_exit(0);
        if (::getppid() != plan.launcher)
            endTheStep();
        sleepFor(kWatchNanoseconds);
    }
}

bool readReport(int fd, KeeperReport& report)
{
    ssize_t read = 0;
    while ((read = ::read(fd, &report, sizeof report)) < 0 && errno == EINTR) {
    }
    return read == sizeof report;
}

} // namespace

StepKeeper::~StepKeeper()
{
    if (m_report >= 0)
        ::close(m_report);
}

bool StepKeeper::start(const QString& program, const QStringList& arguments, const QString& folder)
{
    const QByteArray programPath = QFile::encodeName(program);
    const QByteArray folderPath = QFile::encodeName(folder);
    std::vector<QByteArray> texts{programPath};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const KeeperPlan plan{programPath.constData(), argv.data(), environ, folderPath.constData(), report[1], ::getpid()};
    const pid_t keeper = ::fork();
    if (keeper == 0)
        keep(plan);
    const int forkError = errno;
    ::close(report[1]);
    m_report = report[0];
    if (keeper < 0) {
        errno = forkError;
        return false;
    }
    KeeperReport first{};
    if (!readReport(m_report, first) || first.kind != kRunning) {
        errno = first.kind == kNotStarted ? first.value : ECHILD;
        return false;
    }
    ::fcntl(m_report, F_SETFL, ::fcntl(m_report, F_GETFL) | O_NONBLOCK);
    return true;
}

std::optional<int> StepKeeper::programStatus()
{
    KeeperReport report{};
    if (m_report >= 0 && readReport(m_report, report) && report.kind == kEnded)
        return report.value;
    return std::nullopt;
}

} // namespace vendrel
