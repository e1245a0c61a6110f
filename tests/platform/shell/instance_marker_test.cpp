#include "platform/shell/instance_marker.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <csignal>

using platform::shell::InstanceMarker;

namespace {
const QString kMarker = QStringLiteral("VD_APP_RUNNING_TEST");

// Starts a process that holds the marker until it is killed.
bool startHolder(QProcess& holder)
{
    holder.start(QStringLiteral(MARKER_HOLDER), {kMarker});
    return holder.waitForReadyRead(10000) && holder.readAll().trimmed() == "held";
}
} // namespace

TEST(InstanceMarker, another_process_holding_the_marker_is_seen_and_refuses_us)
{
    QProcess holder;
    ASSERT_TRUE(startHolder(holder));
    EXPECT_TRUE(InstanceMarker::heldByAnotherProcess(kMarker));
    EXPECT_FALSE(InstanceMarker::acquire(kMarker));
    holder.kill();
    holder.waitForFinished();
}

TEST(InstanceMarker, marker_is_gone_after_the_holder_is_killed)
{
    QProcess holder;
    ASSERT_TRUE(startHolder(holder));
    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    holder.waitForFinished();
    EXPECT_FALSE(InstanceMarker::heldByAnotherProcess(kMarker));
}

TEST(InstanceMarker, own_process_may_take_it_again_and_is_not_another_process)
{
    ASSERT_TRUE(InstanceMarker::acquire(kMarker));
    EXPECT_TRUE(InstanceMarker::acquire(kMarker)); // a second run in the same process passes
    EXPECT_FALSE(InstanceMarker::heldByAnotherProcess(kMarker));

    QProcess other;
    other.start(QStringLiteral(MARKER_HOLDER), {kMarker});
    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(other.readAll().trimmed(), QByteArray("refused"));

    InstanceMarker::release(kMarker);
    EXPECT_FALSE(InstanceMarker::heldByAnotherProcess(kMarker));
}
