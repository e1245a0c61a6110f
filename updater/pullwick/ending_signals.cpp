#include "updater/pullwick/ending_signals.h"

#include "platform/shell/ending_signals.h"
#include "updater/pullwick/downloader_state.h"

#include <csignal>

namespace pullwick {

namespace {

// The signal that ended the run, passed on once the run has ended.
int s_endingSignal = 0;

} // namespace

void endOnSignals()
{
    platform::shell::onEndingSignals(
        [](int signal) {
            if (s_endingSignal == 0)
                s_endingSignal = signal;
            endProgram();
        },
        platform::shell::RepeatedEndingSignal::EndsAtOnce);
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
