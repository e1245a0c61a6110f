#include "platform/shell/instance_marker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::shell::InstanceMarker;
using platform::shell::MarkerState;

namespace {
const QString kMarker = QStringLiteral("VD_APP_RUNNING_TEST");

// The folder the markers live in, open as the programs hand it over.
class InstanceMarkers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(QDir(scratch.path()).mkpath("Data"));
        folder = ::open(QFile::encodeName(dataPath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
    }
    void TearDown() override
    {
        InstanceMarker::release(kMarker);
        ::close(folder);
    }
    QString dataPath() const { return scratch.filePath("Data"); }

    // Starts a process that holds the marker until it is killed, with the
    // environment changed by `environment`; what it said.
    QByteArray startHolder(QProcess& holder,
                           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                           const QStringList& mode = {})
    {
        holder.setProcessEnvironment(environment);
        holder.start(QStringLiteral(MARKER_HOLDER), QStringList{dataPath(), kMarker} + mode);
        return holder.waitForReadyRead(10000) ? holder.readAll().trimmed() : QByteArray("no answer");
    }

    QTemporaryDir scratch;
    int folder = -1;
};
} // namespace

TEST_F(InstanceMarkers, another_process_holding_the_marker_is_seen_and_refuses_us)
{
    QProcess holder;
    ASSERT_EQ(startHolder(holder), "held");
    EXPECT_EQ(InstanceMarker::test(folder, kMarker).kind, MarkerState::HeldByAnother);
    EXPECT_EQ(InstanceMarker::acquire(folder, kMarker).kind, MarkerState::HeldByAnother);
    holder.kill();
    holder.waitForFinished();
}

TEST_F(InstanceMarkers, marker_is_gone_after_the_holder_is_killed)
{
    QProcess holder;
    ASSERT_EQ(startHolder(holder), "held");
    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    holder.waitForFinished();
    EXPECT_EQ(InstanceMarker::test(folder, kMarker).kind, MarkerState::Free);
}

TEST_F(InstanceMarkers, own_process_may_take_it_again_and_is_not_another_process)
{
    ASSERT_EQ(InstanceMarker::acquire(folder, kMarker).kind, MarkerState::HeldHere);
    // A second run in the same process passes.
    EXPECT_EQ(InstanceMarker::acquire(folder, kMarker).kind, MarkerState::HeldHere);
    EXPECT_EQ(InstanceMarker::test(folder, kMarker).kind, MarkerState::HeldHere);

    QProcess other;
    EXPECT_EQ(startHolder(other), "refused");
    other.waitForFinished();

    InstanceMarker::release(kMarker);
    EXPECT_EQ(InstanceMarker::test(folder, kMarker).kind, MarkerState::Free);
}

// Another process that tests the marker over and over (a launcher started
// as the program starts) never keeps this process from taking it: a test
// that took the lock for an instant made the program, which ends without a
// word when another instance runs, end as it started.
TEST_F(InstanceMarkers, a_process_testing_the_marker_never_keeps_another_from_taking_it)
{
    QProcess tester;
    ASSERT_EQ(startHolder(tester, QProcessEnvironment::systemEnvironment(), {"test"}), "testing");
    int refused = 0;
    for (int attempt = 0; attempt < 2000; ++attempt) {
        const MarkerState state = InstanceMarker::acquire(folder, kMarker);
        refused += state.kind == MarkerState::HeldByAnother ? 1 : 0;
        InstanceMarker::release(kMarker);
    }
    tester.kill();
    tester.waitForFinished();
    EXPECT_EQ(refused, 0) << "of 2000 attempts";
}

// The processes of one installation meet on its folder whatever their
// runtime and temporary folders, and neither folder is touched.
TEST_F(InstanceMarkers, processes_with_different_runtime_and_temporary_folders_meet_on_one_marker)
{
    ASSERT_TRUE(QDir(scratch.path()).mkpath("runtime-a") && QDir(scratch.path()).mkpath("runtime-b")
                && QDir(scratch.path()).mkpath("tmp-b"));
    ASSERT_EQ(::chmod(QFile::encodeName(scratch.filePath("runtime-a")).constData(), 0755), 0);
    QProcessEnvironment first = QProcessEnvironment::systemEnvironment();
    first.insert("XDG_RUNTIME_DIR", scratch.filePath("runtime-a"));
    first.remove("TMPDIR");
    QProcessEnvironment second = QProcessEnvironment::systemEnvironment();
    second.insert("XDG_RUNTIME_DIR", scratch.filePath("runtime-b"));
    second.insert("TMPDIR", scratch.filePath("tmp-b"));

    QProcess holder;
    ASSERT_EQ(startHolder(holder, first), "held");
    QProcess other;
    EXPECT_EQ(startHolder(other, second), "refused");
    other.waitForFinished();
    holder.kill();
    holder.waitForFinished();

    for (const char* untouched : {"runtime-a", "runtime-b", "tmp-b"})
        EXPECT_EQ(QDir(scratch.filePath(untouched)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList())
            << untouched;
    struct stat runtime {};
    ASSERT_EQ(::stat(QFile::encodeName(scratch.filePath("runtime-a")).constData(), &runtime), 0);
    EXPECT_EQ(runtime.st_mode & 07777, 0755u);
}

// A lock file that someone replaced by a link, a folder or a pipe is not
// used, the link is not followed, and the reason says so; it is never taken
// for another instance.
TEST_F(InstanceMarkers, a_lock_file_that_is_not_a_plain_file_is_unusable_with_its_reason)
{
    const QString lockFile = dataPath() + "/" + kMarker + ".lock";
    QFile outside(scratch.filePath("outside.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("outside");
    outside.close();
    struct Case {
        const char* what;
        std::function<bool()> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"a link", [&] { return QFile::link(outside.fileName(), lockFile); }, "cannot be opened"},
        {"a folder", [&] { return QDir().mkdir(lockFile); }, "cannot be opened"},
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(lockFile).constData(), 0600) == 0; },
         "is not a plain file"},
        // Only the system administrator can give a file away.
        {"another user's file",
         [&] {
             return QFile(lockFile).open(QIODevice::WriteOnly)
                    && ::chown(QFile::encodeName(lockFile).constData(), ::geteuid() + 1, ::getegid()) == 0;
         },
         "belongs to another user"},
        {"a file with a second link",
         [&] {
             return QFile(lockFile).open(QIODevice::WriteOnly)
                    && ::link(QFile::encodeName(lockFile).constData(),
                              QFile::encodeName(scratch.filePath("second-name")).constData()) == 0;
         },
         "has more than one link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (QLatin1String(c.what) == QLatin1String("another user's file") && ::geteuid() != 0)
            continue;
        ASSERT_TRUE(c.plant());
        for (const MarkerState& state : {InstanceMarker::acquire(folder, kMarker), InstanceMarker::test(folder, kMarker)}) {
            EXPECT_EQ(state.kind, MarkerState::Unusable);
            EXPECT_TRUE(state.reason.contains(kMarker + ".lock " + c.reason)) << state.reason.toStdString();
        }
        EXPECT_FALSE(InstanceMarker::heldHere(kMarker));
        QFile::remove(lockFile);
        QDir().rmdir(lockFile);
    }
    ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
    EXPECT_EQ(outside.readAll(), "outside");
}
