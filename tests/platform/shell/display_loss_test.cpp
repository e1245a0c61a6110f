// The display gone under a program (tests/platform/shell/display_lost_program).
//
// While a thread other than the main one talks to the X server: the
// toolkit's X layer ends the process from that thread, where the exit
// handlers would destroy the program under its main thread with nothing
// saved. The thread must hand the end to the main thread: the program's end
// without a display runs, and the process ends with 69. A main thread that
// waits on that thread cannot run the end: the process still ends with 69
// soon after the display went.
//
// As the program writes to the connection the server has closed (a flush of
// its queued requests before it has read of the close): the write must fail,
// not end the process by SIGPIPE.
//
// As the screens change: the toolkit asks the server for the new layout and
// used missing answers unchecked (about a controller, and the screen's
// colour profile). The connection breaks at each such question here, every
// run.
#include "platform/shell/display_loss.h"
#include "tests/support/x_connection_cut.h"
#include "tests/support/x_server.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Far above the wait for a main thread that never begins the end, and for
// an end.
constexpr int kEndSeconds = 10;
// How long a start may take on a busy machine: far above what it takes.
constexpr int kStartMilliseconds = 60000;
// RandR's request for a controller's place and mode.
constexpr std::uint8_t kGetCrtcInfo = 20;
// The core request for a window's property, and its flag that keeps the
// property.
constexpr std::uint8_t kGetProperty = 20;
constexpr std::uint8_t kKeepTheProperty = 0;

// The test program on `display`, its "ready" line read.
class LostDisplayProgram {
public:
    LostDisplayProgram(const QString& display, const char* way)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", display);
        process.setProcessEnvironment(environment);
        process.start(DISPLAY_LOST_PROGRAM, {m_folder.filePath("ended"), way});
        if (process.waitForReadyRead(kStartMilliseconds))
            ready = process.readLine().trimmed().split(' ');
    }

    ~LostDisplayProgram()
    {
        process.kill();
        process.waitForFinished();
    }

    // Whether the process ended in time with 69, and its end ran when it
    // should: what failed otherwise.
    std::string endedWith69(bool endRan)
    {
        if (!process.waitForFinished(kEndSeconds * 1000))
            return "still running " + std::to_string(kEndSeconds) + " s after the display went\n" + standardError();
        if (process.exitStatus() != QProcess::NormalExit)
            return "ended by a signal\n" + standardError();
        if (process.exitCode() != platform::shell::kDisplayLostStatus)
            return "ended with status " + std::to_string(process.exitCode()) + "\n" + standardError();
        if (QFile::exists(m_folder.filePath("ended")) != endRan)
            return std::string("the end without a display ") + (endRan ? "did not run\n" : "ran\n") + standardError();
        return {};
    }

    QProcess process;
    QList<QByteArray> ready;

private:
    std::string standardError() { return process.readAllStandardError().toStdString(); }

    QTemporaryDir m_folder;
};

struct OffMainThreadCall {
    // What the main thread does meanwhile.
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
    LostDisplayProgram program(server.display(), GetParam().mainThread);
    ASSERT_EQ(program.ready.value(0), "ready");
    server.end();
    EXPECT_EQ(program.endedWith69(GetParam().mainThreadCanRun), "");
}

INSTANTIATE_TEST_SUITE_P(MainThread, DisplayLoss,
                         testing::Values(OffMainThreadCall{"handles-events", true},
                                         OffMainThreadCall{"waits-for-the-thread", false}),
                         [](const testing::TestParamInfo<OffMainThreadCall>& info) {
                             std::string name = info.param.mainThread;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(DisplayLossAtAWrite, written_after_the_server_went_ends_with_69_and_the_end_run_not_by_sigpipe)
{
    XServer server;
    if (!server.start())
        GTEST_SKIP() << "no X server (Xvfb) could be started (scripts/setup installs it)";
    LostDisplayProgram program(server.display(), "writes-after-it-went");
    ASSERT_EQ(program.ready.value(0), "ready");
    server.end();
    EXPECT_EQ(program.endedWith69(true), "");
}

// A question the toolkit asks of the server as the screens change.
struct ScreenQuestion {
    const char* name;
    // Whether it is RandR's (its request is then the minor opcode).
    bool ofRandR;
    std::uint8_t request;
    std::uint8_t detail;
};

void PrintTo(const ScreenQuestion& question, std::ostream* out) { *out << question.name; }

class DisplayLossAtScreenChange : public testing::TestWithParam<ScreenQuestion> {};

TEST_P(DisplayLossAtScreenChange, gone_as_the_toolkit_asks_for_the_new_screens_ends_with_69_and_the_end_run)
{
    XServer server;
    if (!server.start() || QStandardPaths::findExecutable("xrandr").isEmpty())
        GTEST_SKIP() << "no X server (Xvfb) with xrandr could be started (scripts/setup installs them)";
    XConnectionCut cut(server.display());
    ASSERT_TRUE(cut.listening());
    LostDisplayProgram program(cut.display(), "screens-change");
    ASSERT_EQ(program.ready.value(0), "ready");
    const ScreenQuestion& question = GetParam();
    if (question.ofRandR)
        cut.cutAt(static_cast<std::uint8_t>(program.ready.value(1).toInt()), question.request);
    else
        cut.cutAt(question.request, question.detail);
    // A second monitor on the screen.
    QProcess change;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", server.display());
    change.setProcessEnvironment(environment);
    change.start("xrandr", {"--setmonitor", "half", "640/169x400/127+0+0", "none"});
    ASSERT_TRUE(change.waitForFinished(kStartMilliseconds) && change.exitCode() == 0)
        << change.readAllStandardError().toStdString();
    EXPECT_EQ(program.endedWith69(true), "");
    EXPECT_TRUE(cut.cut()) << "the toolkit did not ask that question";
}

INSTANTIATE_TEST_SUITE_P(Question, DisplayLossAtScreenChange,
                         testing::Values(ScreenQuestion{"a_controllers_place", true, kGetCrtcInfo, 0},
                                         ScreenQuestion{"the_screens_colour_profile", false, kGetProperty,
                                                        kKeepTheProperty}),
                         [](const testing::TestParamInfo<ScreenQuestion>& info) { return info.param.name; });

} // namespace
