#include "platform/shell/ending_signals.h"

#include <gtest/gtest.h>

#include <QTest>

#include <csignal>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The same signal a second time ends the process at once, by that signal,
// without waiting for the end that the first one asked for. In a child of
// its own, before this process takes the signals (the test below).
TEST(EndingSignals, the_same_signal_a_second_time_ends_the_process_at_once)
{
    int survived[2];
    ASSERT_EQ(::pipe(survived), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        platform::shell::onEndingSignals([](int) {});
        std::raise(SIGTERM); // the end is asked for, and never runs
        (void)!::write(survived[1], "1", 1);
        std::raise(SIGTERM);
        ::_exit(0);
    }
    ::close(survived[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    char byte = 0;
    EXPECT_EQ(::read(survived[0], &byte, 1), 1) << "the first signal ended the process";
    ::close(survived[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

// A log-out sends SIGTERM and SIGHUP at once, and a signal may come while
// the program saves: each asks for the one end under way. The request is
// noted before the event loop hears of it, for work that lets no event run.
TEST(EndingSignals, signals_that_come_together_or_during_the_end_make_one_end)
{
    std::vector<int> ends;
    platform::shell::onEndingSignals([&ends](int signal) {
        ends.push_back(signal);
        if (ends.size() == 1)
            std::raise(SIGINT); // while the first end runs
    });
    EXPECT_FALSE(platform::shell::endingRequested());

    std::raise(SIGTERM);
    EXPECT_TRUE(platform::shell::endingRequested());
    std::raise(SIGHUP);
    ASSERT_TRUE(QTest::qWaitFor([&ends] { return !ends.empty(); }, 10000));
    QTest::qWait(0);
    EXPECT_EQ(ends, (std::vector<int>{SIGTERM}));
}

} // namespace
