// The launcher's start: beside the main program it refuses; with nothing
// waiting it starts the main program at once without a window; with a
// patch it applies it and asks for a restart instead. The process tests run
// the staged program in the test's installation.
#include "updater/vendrel/modMain.h"

#include "platform/shell/instance_marker.h"
#include "tests/support/modal_script.h"
#include "tests/updater/launcher_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vendrel;

class LauncherStart : public LauncherInstallation {};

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

TEST_F(LauncherStart, the_program_beside_the_running_main_program_shows_the_instance_message_and_does_nothing)
{
    writePatch("_P_1.pmu", std::vector<PatchStep>{{command::CopyNew, "a.txt", ""}}, {{"a.txt", "a"}});
    ASSERT_TRUE(platform::shell::InstanceMarker::acquire(modMain::kMainProgramMarker));
    EXPECT_EQ(runLauncherProcess(), 0);
    platform::shell::InstanceMarker::release(modMain::kMainProgramMarker);
    EXPECT_EQ(boxes(), QStringList{"message box\tVendrel\tAn instance of Quendal is Currently Running."});
    EXPECT_TRUE(patchWaits("_P_1.pmu"));
    EXPECT_FALSE(QFile::exists(path("a.txt")));
    EXPECT_FALSE(mainProgramStarted(500));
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
