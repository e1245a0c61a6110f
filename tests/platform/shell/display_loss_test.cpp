// The display gone while a thread other than the main one talks to the X
// server: the toolkit's X layer ends the process from that thread, where
// the exit handlers would destroy the program under its main thread with
// nothing saved. The thread must hand the end to the main thread: the
// program's end without a display runs, and the process ends with 69. A
// main thread that waits on that thread cannot run the end: the process
// still ends with 69 soon after the display went.
#include "platform/shell/display_loss.h"
#include "tests/support/x_connection_cut.h"
#include "tests/support/x_server.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Far above the wait for a main thread that never begins the end, and for
// an end.
constexpr int kEndSeconds = 10;

struct OffMainThreadCall {
    // What the main thread does meanwhile (see x_call_off_main_thread.cpp).
    const char* mainThread;
    bool mainThreadCanRun;
};

void PrintTo(const OffMainThreadCall& call, std::ostream* out) { *out << call.mainThread; }

class DisplayLoss : public testing::TestWithParam<OffMainThreadCall> {};

TEST_P(DisplayLoss, gone_under_an_x_call_off_the_main_thread_ends_soon_with_69)
{
    XServer server;
    if (!server.start())
        GTEST_SKIP() << "no X server (Xvfb) could be started (scripts/setup installs it)";
    QTemporaryDir folder;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", server.display());
    program.setProcessEnvironment(environment);
    program.start(X_CALL_OFF_MAIN_THREAD, {folder.filePath("ended"), GetParam().mainThread});
    ASSERT_TRUE(program.waitForReadyRead(60000)) << program.readAllStandardError().toStdString();
    ASSERT_EQ(program.readLine().trimmed(), "ready");
    server.end();
    QElapsedTimer sinceGone;
    sinceGone.start();
    const bool ended = program.waitForFinished(kEndSeconds * 1000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    const std::string standardError = program.readAllStandardError().toStdString();
    ASSERT_TRUE(ended) << "still running " << kEndSeconds << " s after the display went\n" << standardError;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << standardError;
    EXPECT_EQ(program.exitCode(), platform::shell::kDisplayLostStatus) << standardError;
    EXPECT_EQ(QFile::exists(folder.filePath("ended")), GetParam().mainThreadCanRun)
        << "the end without a display " << (GetParam().mainThreadCanRun ? "did not run" : "ran") << " after "
        << sinceGone.elapsed() << " ms\n"
        << standardError;
}

INSTANTIATE_TEST_SUITE_P(MainThread, DisplayLoss,
                         testing::Values(OffMainThreadCall{"handles-events", true},
                                         OffMainThreadCall{"waits-for-the-thread", false}),
                         [](const testing::TestParamInfo<OffMainThreadCall>& info) {
                             std::string name = info.param.mainThread;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace

namespace {

// RandR's request for a controller's place and mode.
constexpr std::uint8_t kGetCrtcInfo = 20;

// The screens changed as the server ends: the toolkit asks the server for
// the new layout and used a missing answer about a controller unchecked.
// The connection breaks at that very question here, every run.
TEST(DisplayLossAtScreenChange, gone_as_the_toolkit_asks_for_the_new_screens_ends_with_69_and_the_end_run)
{
    XServer server;
    if (!server.start() || QStandardPaths::findExecutable("xrandr").isEmpty())
        GTEST_SKIP() << "no X server (Xvfb) with xrandr could be started (scripts/setup installs them)";
    XConnectionCut cut(server.display());
    ASSERT_TRUE(cut.listening());
    QTemporaryDir folder;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", cut.display());
    program.setProcessEnvironment(environment);
    program.start(SCREEN_CHANGE_ON_LOST_DISPLAY, {folder.filePath("ended")});
    ASSERT_TRUE(program.waitForReadyRead(60000)) << program.readAllStandardError().toStdString();
    const QList<QByteArray> ready = program.readLine().trimmed().split(' ');
    ASSERT_EQ(ready.value(0), "ready");
    cut.cutAt(static_cast<std::uint8_t>(ready.value(1).toInt()), kGetCrtcInfo);
    // A second monitor on the screen.
    QProcess change;
    environment.insert("DISPLAY", server.display());
    change.setProcessEnvironment(environment);
    change.start("xrandr", {"--setmonitor", "half", "640/169x400/127+0+0", "none"});
    ASSERT_TRUE(change.waitForFinished(60000) && change.exitCode() == 0) << change.readAllStandardError().toStdString();
    ASSERT_TRUE(program.waitForFinished(60000));
    const std::string standardError = program.readAllStandardError().toStdString();
    EXPECT_TRUE(cut.cut()) << "the toolkit asked nothing of a controller\n" << standardError;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << standardError;
    EXPECT_EQ(program.exitCode(), platform::shell::kDisplayLostStatus) << standardError;
    EXPECT_TRUE(QFile::exists(folder.filePath("ended"))) << "the end without a display did not run\n" << standardError;
}

} // namespace
