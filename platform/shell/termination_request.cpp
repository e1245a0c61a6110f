#include "platform/shell/termination_request.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform::shell {
namespace {

// The write end of the pipe the handler wakes the event loop through: a
// signal handler may do no more than write a byte.
int g_wakeUp = -1;

void noteTermination(int)
{
    const char byte = 1;
    if (::write(g_wakeUp, &byte, 1) < 0) {
        // The pipe is full: a wake-up is on its way already.
    }
}

} // namespace

void onTerminationRequest(std::function<void()> end)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signal keeps its default: the process ends at once
    g_wakeUp = ends[1];
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
    const auto drain = [readEnd = ends[0]] {
        char bytes[16];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {
        }
    };
    // A signal that comes while the program ends (its save may take a
    // while) asks for what is under way already: it starts no second end.
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, drain, end = std::move(end)] {
        notifier->setEnabled(false);
        drain();
        end();
        drain();
        notifier->setEnabled(true);
    });
    struct sigaction action = {};
    action.sa_handler = noteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace platform::shell
