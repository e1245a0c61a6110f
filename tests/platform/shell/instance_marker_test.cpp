#include "platform/shell/instance_marker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {
// Two holders started one after the other in `environment`: the second must
// see the first. Returns what the second one said.
QByteArray secondHolderAnswer(const QProcessEnvironment& environment)
{
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(MARKER_HOLDER), {kMarker});
    if (!first.waitForReadyRead(10000) || first.readAll().trimmed() != "held")
        return "first not held";
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(MARKER_HOLDER), {kMarker});
    QByteArray answer = second.waitForReadyRead(10000) ? second.readAll().trimmed() : QByteArray("no answer");
    second.kill();
    first.kill();
    second.waitForFinished();
    first.waitForFinished();
    return answer;
}

// Names in `folder` that start with "vendrel-" but are not the fixed one.
QStringList privateLeftovers(const QString& folder)
{
    QStringList names = QDir(folder).entryList({QStringLiteral("vendrel-*")}, QDir::AllEntries | QDir::Hidden);
    names.removeAll(QStringLiteral("vendrel-") + QString::number(::getuid()));
    return names;
}
} // namespace

// A runtime folder that cannot be trusted (a link, or a folder of another
// user that everyone may write) is not used; two processes must still see
// each other through the fallback, and no folder of their own is left behind.
TEST(InstanceMarker, untrusted_runtime_folder_still_keeps_one_instance)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString root = scratch.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("tmp")) && QDir(root).mkpath(QStringLiteral("home")) &&
                QDir(root).mkpath(QStringLiteral("mine")) && QDir(root).mkpath(QStringLiteral("foreign")));
    ASSERT_EQ(::chmod(QFile::encodeName(root + QStringLiteral("/mine")).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/mine"), root + QStringLiteral("/linked")));
    const QByteArray foreign = QFile::encodeName(root + QStringLiteral("/foreign"));
    ASSERT_EQ(::chmod(foreign.constData(), 0777), 0);
    const bool canChown = ::getuid() == 0;
    if (canChown) {
        ASSERT_EQ(::chown(foreign.constData(), 65534, 65534), 0);
    }

    QStringList runtimes{root + QStringLiteral("/linked")};
    if (canChown)
        runtimes << root + QStringLiteral("/foreign");
    for (const QString& runtime : runtimes) {
        SCOPED_TRACE(runtime.toStdString());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
        environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        EXPECT_EQ(secondHolderAnswer(environment), QByteArray("refused"));
        EXPECT_EQ(privateLeftovers(root + QStringLiteral("/tmp")).join(u' ').toStdString(), "");
        // nothing is put in the untrusted folder
        EXPECT_EQ(QDir(runtime).entryList(QDir::Files).join(u' ').toStdString(), "");
    }
    if (!canChown)
        GTEST_SKIP() << "a folder of another user needs root to make";
}
