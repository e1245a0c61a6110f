#include "platform/shell/ending_signals.h"

#include <gtest/gtest.h>

#include <QTest>

#include <csignal>
#include <vector>

namespace {

// A log-out sends SIGTERM and SIGHUP at once, and a signal may come while
// the program saves: each asks for the one end under way. A signal after
// the end has run asks again (a form that refused to unload kept the
// program running). The handlers stay for the process: one test holds
// every case.
TEST(EndingSignals, signals_that_come_together_or_during_the_end_make_one_end_and_a_later_one_another)
{
    std::vector<int> ends;
    platform::shell::onEndingSignals(
        [&ends](int signal) {
            ends.push_back(signal);
            if (ends.size() == 1)
                std::raise(SIGHUP); // while the first end runs
        },
        platform::shell::RepeatedEndingSignal::JoinsTheEnd);

    std::raise(SIGTERM);
    std::raise(SIGHUP);
    ASSERT_TRUE(QTest::qWaitFor([&ends] { return !ends.empty(); }, 10000));
    std::raise(SIGINT);
    // The SIGINT's end comes after any end the first signals made wrongly.
    ASSERT_TRUE(QTest::qWaitFor([&ends] { return ends.back() == SIGINT; }, 10000));
    EXPECT_EQ(ends, (std::vector<int>{SIGTERM, SIGINT}));
}

} // namespace
