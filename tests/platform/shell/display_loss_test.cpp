// The display gone while a thread other than the main one talks to the X
// server: the toolkit's X layer ends the process from that thread, where
// the exit handlers would destroy the program under its main thread with
// nothing saved. The thread must hand the end to the main thread: the
// program's end without a display runs, and the process ends with 69.
#include "platform/shell/display_loss.h"
#include "tests/support/x_server.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

TEST(DisplayLoss, gone_under_a_call_off_the_main_thread_runs_the_end_on_the_main_thread_and_ends_with_69)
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
    program.start(X_CALL_OFF_MAIN_THREAD, {folder.filePath("ended")});
    ASSERT_TRUE(program.waitForReadyRead(60000)) << program.readAllStandardError().toStdString();
    ASSERT_EQ(program.readLine().trimmed(), "ready");
    server.end();
    ASSERT_TRUE(program.waitForFinished(60000));
    const std::string standardError = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << standardError;
    EXPECT_EQ(program.exitCode(), platform::shell::kDisplayLostStatus) << standardError;
    EXPECT_TRUE(QFile::exists(folder.filePath("ended"))) << "the end without a display did not run\n" << standardError;
}
