// The launcher's start: beside the main program it refuses; with nothing
// waiting it starts the main program at once without a window; with a
// patch it applies it and asks for a restart instead. The process tests run
// the staged program in the test's installation.
#include "updater/vendrel/modMain.h"

#include "platform/shell/instance_marker.h"
#include "vd/core/installation_marker.h"
#include "tests/support/modal_script.h"
#include "tests/updater/launcher_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace launcher_start_test {
using namespace vendrel;
using platform::shell::MarkerState;

namespace {

const QString kInstanceRunning = "message box\tVendrel\tAn instance of Quendal is Currently Running.";

class LauncherStart : public LauncherInstallation {
protected:
    // The environment of a program whose runtime and temporary folders are
    // its own, named after `who`.
    QProcessEnvironment elsewhere(const QString& who) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        QDir().mkpath(path(who + "-runtime"));
        QDir().mkpath(path(who + "-tmp"));
        environment.insert("XDG_RUNTIME_DIR", path(who + "-runtime"));
        environment.insert("TMPDIR", path(who + "-tmp"));
        return environment;
    }
};

} // namespace

TEST_F(LauncherStart, with_nothing_waiting_starts_the_main_program_without_arguments_or_window)
{
    writeFile("Data/Update/Temp/left-over.txt", "the temporary folder does not count");
    ModalScript script;
    modMain::StartLauncher();
    ASSERT_TRUE(mainProgramStarted());
    EXPECT_EQ(mainProgramStarts(), QStringList{"started 0"});
}

TEST_F(LauncherStart, with_a_patch_applies_it_and_asks_for_a_restart_without_starting_the_main_program)
{
    writePatch("_P_1.pmu", std::vector<PatchStep>{{command::CopyNew, "a.txt", ""}}, {{"a.txt", "a"}});
    ModalScript script;
    script.answerMessageBox(1);
    modMain::StartLauncher();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Update Complete");
    EXPECT_EQ(script.shown()[0].text, "Updating complete, please restart Vendrel.");
    EXPECT_EQ(readFile("a.txt"), "a");
    EXPECT_FALSE(mainProgramStarted(500));
}

TEST_F(LauncherStart, treats_any_file_as_a_patch)
{
    writeFile("Data/Update/readme.txt", "Read me first");
    ModalScript script;
    for (int i = 0; i < 4; ++i)
        script.answerMessageBox(1);
    modMain::StartLauncher();
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_TRUE(script.shown()[0].text.startsWith("Invalid zip file\nin VD_Update.modUpdate.UNZIP_Update at line "))
        << script.shown()[0].text.toStdString();
    EXPECT_FALSE(patchWaits("readme.txt"));
    EXPECT_FALSE(mainProgramStarted(500));
}

TEST_F(LauncherStart, a_missing_main_program_is_an_error_for_the_caller)
{
    QFile::remove(path("vd"));
    ModalScript script;
    EXPECT_THROW(modMain::StartLauncher(), std::runtime_error);
}

// The main program holds its marker here, in this process's environment; the
// launcher is started with runtime and temporary folders of its own and must
// still see it.
TEST_F(LauncherStart, the_program_beside_the_running_main_program_shows_the_instance_message_and_does_nothing)
{
    writePatch("_P_1.pmu", std::vector<PatchStep>{{command::CopyNew, "a.txt", ""}}, {{"a.txt", "a"}});
    ASSERT_EQ(vd::installation_marker::acquire(modMain::kMainProgramMarker).kind, MarkerState::HeldHere);
    EXPECT_EQ(runLauncherProcess(elsewhere("launcher")), 0);
    platform::shell::InstanceMarker::release(modMain::kMainProgramMarker);
    EXPECT_EQ(boxes(), QStringList{kInstanceRunning});
    EXPECT_TRUE(patchWaits("_P_1.pmu"));
    EXPECT_FALSE(QFile::exists(path("a.txt")));
    EXPECT_FALSE(mainProgramStarted(500));
}

// Two launchers whose runtime and temporary folders differ (one has no
// runtime folder at all): the second, started while the first runs the
// patch's program, refuses, so the program runs once.
TEST_F(LauncherStart, two_launchers_in_different_environments_apply_a_patch_once)
{
    writePatch("setup.pmu", std::vector<PatchStep>{{command::Run, "setup.sh", ""}},
               {{"setup.sh", "#!/bin/sh\necho ran >> runs.txt\nwhile [ ! -e go ]; do sleep 0.05; done\n"}});
    installStagedProgram("vendrel");
    QProcessEnvironment firstEnvironment = elsewhere("first");
    firstEnvironment.remove("XDG_RUNTIME_DIR");
    QProcess first;
    first.setProcessEnvironment(programEnvironment(firstEnvironment));
    first.start(path("vendrel"), {});
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(path("runs.txt")); }, 20000));

    QProcess second;
    second.setProcessEnvironment(programEnvironment(elsewhere("second")));
    second.start(path("vendrel"), {});
    // On a failure the second runs the program too, which waits like the
    // first; either way the test goes on.
    (void)QTest::qWaitFor(
        [&] { return second.state() == QProcess::NotRunning || readFile("runs.txt").count('\n') > 1; }, 20000);
    const QStringList shownBySecond = boxes();
    writeFile("go", "");
    for (QProcess* launcher : {&first, &second}) {
        launcher->waitForFinished(20000);
        EXPECT_EQ(launcher->state(), QProcess::NotRunning);
    }

    EXPECT_EQ(shownBySecond, QStringList{kInstanceRunning});
    EXPECT_EQ(readFile("runs.txt"), "ran\n");
    EXPECT_FALSE(patchWaits("setup.pmu"));
}

// A marker that cannot be used is said with its reason, never taken for a
// running program; nothing is applied or started, and nothing outside
// changes.
TEST_F(LauncherStart, a_marker_that_cannot_be_used_is_reported_with_its_reason)
{
    writePatch("_P_1.pmu", std::vector<PatchStep>{{command::CopyNew, "a.txt", ""}}, {{"a.txt", "a"}});
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString victim = outside.filePath("victim.txt");
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("outside");
    }
    const QString mainLock = path("Data/VD_APP_RUNNING.lock");
    const QString launcherLock = path("Data/VD_LAUNCHER_RUNNING.lock");
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::function<void()> undo;
        const char* reason;
    };
    const Case cases[] = {
        {"the main program's lock file a link to a file outside", [&] { QFile::link(victim, mainLock); },
         [&] { QFile::remove(mainLock); }, "The lock file VD_APP_RUNNING.lock cannot be opened"},
        {"the launcher's lock file a folder", [&] { QFile::remove(launcherLock), QDir().mkpath(launcherLock); },
         [&] { QDir().rmdir(launcherLock); }, "The lock file VD_LAUNCHER_RUNNING.lock cannot be opened"},
        {"the data folder open to every user", [&] { ::chmod(QFile::encodeName(path("Data")).constData(), 0777); },
         [&] { ::chmod(QFile::encodeName(path("Data")).constData(), 0755); }, "may be written by other users"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("boxes.txt"));
        c.plant();
        EXPECT_EQ(runLauncherProcess(elsewhere("launcher")), 0);
        c.undo();
        const QStringList shown = boxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("message box\tVendrel\tWhether Vendrel is already running cannot be told"))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(c.reason)) << shown[0].toStdString();
        EXPECT_TRUE(patchWaits("_P_1.pmu"));
        EXPECT_FALSE(mainProgramStarted(300));
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "outside");
    }
    EXPECT_FALSE(QFile::exists(path("a.txt")));
}

TEST_F(LauncherStart, the_program_applies_a_patch_and_the_next_start_launches_the_main_program)
{
    writePatch("_P_1.pmu", std::vector<PatchStep>{{command::CopyNew, "a.txt", ""}}, {{"a.txt", "a"}});
    EXPECT_EQ(runLauncherProcess(), 0);
    EXPECT_EQ(boxes(), QStringList{"message box\tUpdate Complete\tUpdating complete, please restart Vendrel."});
    EXPECT_EQ(readFile("a.txt"), "a");
    EXPECT_EQ(revision("Revision_P"), "1");
    EXPECT_FALSE(mainProgramStarted(500));
    EXPECT_EQ(runLauncherProcess(), 0);
    EXPECT_TRUE(mainProgramStarted());
}
} // namespace launcher_start_test
