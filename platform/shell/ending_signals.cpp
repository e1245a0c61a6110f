#include "platform/shell/ending_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace platform::shell {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe the handler wakes the event loop through: a
// signal handler may do no more than write a byte (the signal's number).
int g_wakeUp = -1;

// Lock-free, so that the signal handler may set it.
std::atomic<bool> g_endingRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void noteEndingSignal(int signal)
{
    const int savedErrno = errno;
    requestEnding();
    const char number = static_cast<char>(signal);
    if (::write(g_wakeUp, &number, 1) < 0) {
        // The pipe is full: a wake-up is on its way already.
    }
    errno = savedErrno;
}

// The first signal number waiting in the pipe, 0 for none; the pipe is left empty.
int takeSignals(int readEnd)
{
    int first = 0;
    char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(readEnd, numbers, sizeof numbers)) > 0) {
        if (first == 0)
            first = numbers[0];
    }
    return first;
}

} // namespace

bool endingRequested() { return g_endingRequested.load(std::memory_order_relaxed); }

void requestEnding() { g_endingRequested.store(true, std::memory_order_relaxed); }

void onEndingSignals(std::function<void(int signal)> end)
{
    int ends[2];
    if (g_wakeUp >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their default: the process ends at once
    g_wakeUp = ends[1];
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
    // Signals that come while the end runs (a save may take a while) asked
    // for what is under way already: they start no second end.
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, readEnd = ends[0], end = std::move(end)] {
                         notifier->setEnabled(false);
                         if (const int signal = takeSignals(readEnd))
                             end(signal);
                         takeSignals(readEnd);
                         notifier->setEnabled(true);
                     });
    struct sigaction action = {};
    action.sa_handler = noteEndingSignal;
    sigemptyset(&action.sa_mask);
    // The handler goes once it has run: the same signal again has its own
    // action and ends the process at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : kEndingSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace platform::shell
