#include "updater/pullwick/ending_signals.h"

#include "updater/pullwick/downloader_state.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace pullwick {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler only writes the signal's number into a pipe; the run is ended
// on the main thread when its event loop reads it.
int s_pipe[2] = {-1, -1};
volatile std::sig_atomic_t s_endingSignal = 0;

extern "C" void noteSignal(int signal)
{
    const int savedErrno = errno;
    const char number = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &number, 1);
    errno = savedErrno;
}

void endRun()
{
    char number = 0;
    if (::read(s_pipe[0], &number, 1) != 1)
        return;
    if (s_endingSignal == 0)
        s_endingSignal = number;
    endProgram();
}

} // namespace

void endOnSignals()
{
    if (s_pipe[0] >= 0 || ::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { endRun(); });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Once caught, the signal's own action returns: a second one ends the
    // process at once, should the orderly end hang.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : kEndingSignals)
        ::sigaction(signal, &action, nullptr);
}

void passOnEndingSignal()
{
    const int signal = s_endingSignal;
    if (signal == 0)
        return;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace pullwick
