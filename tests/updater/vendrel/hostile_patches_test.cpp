// Patches that try to reach outside the installation, that are damaged, or
// that fail midway: nothing outside changes and the installation stays
// byte for byte as it was.
#include "updater/vendrel/modMain.h"
#include "updater/vendrel/launcher_state.h"
#include "updater/vendrel/undo_journal.h"

#include "tests/support/modal_script.h"
#include "tests/updater/launcher_fixture.h"
#include "updater/update_registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace hostile_patches_test {
using namespace vendrel;

class HostilePatches : public LauncherInstallation {
protected:
    void SetUp() override
    {
        LauncherInstallation::SetUp();
        ASSERT_TRUE(outside.isValid());
        QFile victim(outside.filePath("victim.txt"));
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("outside");
        victim.close();
        writeFile("vd.cfg", "version 1");
        writeFile("Help/page.html", "page");
        ASSERT_TRUE(QFile::link(outside.path(), path("Help/Linked")));
    }

    QTemporaryDir outside;
};

TEST_F(HostilePatches, are_refused_whole_and_change_nothing)
{
    const QString outsideVictim = QDir(root()).relativeFilePath(outside.filePath("victim.txt"));
    // The first instruction of each is harmless, so a patch that ran in part
    // would show in the installation.
    const PatchStep harmless{command::Replace, "vd.cfg", "vd.cfg.new"};
    writePatch("a-climb.pmu", std::vector<PatchStep>{harmless, {command::Delete, "..\\..\\victim.txt", ""}},
               {{"vd.cfg.new", "version 2"}});
    writePatch("b-absolute.pmu",
               std::vector<PatchStep>{harmless, {command::Delete, outside.filePath("victim.txt"), ""}},
               {{"vd.cfg.new", "version 2"}});
    writePatch("c-link.pmu", std::vector<PatchStep>{harmless, {command::CopyNew, "victim.txt", "Help\\Linked\\"}},
               {{"vd.cfg.new", "version 2"}, {"victim.txt", "overwritten"}});
    writePatch("d-overwrite.pmu",
               std::vector<PatchStep>{harmless, {command::Replace, outsideVictim, "victim.txt"}},
               {{"vd.cfg.new", "version 2"}, {"victim.txt", "overwritten"}});
    ASSERT_TRUE(buildZipWithPython(path("Data/Update/e-entry.pmu"),
                                   {{"Instruction.pmi", instructionFile({harmless})},
                                    {"vd.cfg.new", "version 2"},
                                    {"../../../escaped/", ""},
                                    {"../../escaped.txt", "escaped"}}));
    writeFile("Data/Update/f-broken.pmu", "PK\x03\x04 not really a zip archive");
    setRegistryText(updater::kDownloadMarksKey, "a-climb.pmu", "DOWNLOADED");
    const auto outsideBefore = snapshot(outside.path());
    const auto installationBefore = installationSnapshot();

    ModalScript script;
    for (int i = 0; i < 11; ++i)
        script.answerMessageBox(1);
    modMain::StartLauncher();
    script.verify();

    EXPECT_EQ(snapshot(outside.path()), outsideBefore);
    EXPECT_EQ(installationSnapshot(), installationBefore);
    QStringList titles;
    for (const auto& record : script.shown())
        titles << record.title;
    EXPECT_EQ(titles.count("Update Error"), 6) << titles.join(", ").toStdString();
    EXPECT_EQ(mark("a-climb.pmu"), "<missing>");
    EXPECT_EQ(QDir(path("Data/Update")).entryList(QDir::Files), QStringList());
}

TEST_F(HostilePatches, a_patch_failing_at_its_third_instruction_leaves_the_installation_as_it_was)
{
    setRegistryText(updater::kVendrelKey, "Revision_P", "1");
    writePatch("_P_2.pmu",
               std::vector<PatchStep>{{command::Replace, "vd.cfg", "vd.cfg.new"},
                                      {command::CopyNew, "added.html", "Help\\New\\"},
                                      {command::Replace, "Help\\page.html", "not-in-the-patch.html"},
                                      {command::Delete, "Help\\page.html", ""}},
               {{"vd.cfg.new", "version 2"}, {"added.html", "added"}});
    const auto before = installationSnapshot();
    ModalScript script;
    script.answerMessageBox(1);
    modMain::StartLauncher();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.contains("\nin VD_Update.modUpdate.APPLY_Updates at line "))
        << script.shown()[0].text.toStdString();
    EXPECT_EQ(installationSnapshot(), before);
    EXPECT_TRUE(patchWaits("_P_2.pmu"));
    EXPECT_EQ(revision("Revision_P"), "1");
    EXPECT_TRUE(mainProgramStarted());
}

TEST_F(HostilePatches, a_patch_left_half_applied_by_a_launcher_that_died_is_rolled_back_at_the_next_start)
{
    const auto before = installationSnapshot();
    {
        UndoJournal journal(launcher().patchFolders());
        journal.begin();
        const vd::GuardedFolder top = vd::GuardedFolder::top(root());
        journal.beforeWrite("vd.cfg", top, "vd.cfg");
        writeFile("vd.cfg", "half written");
        journal.beforeWrite("Help/new.html", top.existingSubfolder("Help"), "new.html");
        writeFile("Help/new.html", "new");
        // The launcher dies here: no commit, no roll-back.
    }
    ModalScript script;
    modMain::StartLauncher();
    EXPECT_EQ(installationSnapshot(), before);
    EXPECT_TRUE(mainProgramStarted());
}

// The folders the launcher empties, unpacks into and journals into, planted
// as links to a folder outside: the patch is refused with the reason, the
// files outside survive and, nothing having changed, the program starts.
// Once the folders are real again the patch goes through and its unpacked
// copy does not stay behind.
TEST_F(HostilePatches, a_temporary_or_undo_folder_reached_through_a_link_is_refused)
{
    QDir().mkpath(outside.filePath("sub"));
    QFile(outside.filePath("sub/kept.txt")).open(QIODevice::WriteOnly);
    writePatch("setup.pmu", std::vector<PatchStep>{{command::Replace, "vd.cfg", "vd.cfg.new"}},
               {{"vd.cfg.new", "version 2"}});
    const auto outsideBefore = snapshot(outside.path());
    for (const QString& planted : {QString("Data/Update/Temp"), QString("Data/Update/Undo")}) {
        SCOPED_TRACE(planted.toStdString());
        QDir(path("Data/Update/Temp")).removeRecursively();
        QDir(path("Data/Update/Undo")).removeRecursively();
        ASSERT_TRUE(QFile::link(outside.path(), path(planted)));
        QFile::remove(path("vd-started.txt"));
        ModalScript script;
        script.answerMessageBox(1);
        modMain::StartLauncher();
        script.verify();
        EXPECT_TRUE(mainProgramStarted());
        ASSERT_FALSE(script.shown().empty());
        EXPECT_TRUE(script.shown()[0].text.contains("is a symbolic link or not a folder; it is not used."))
            << script.shown()[0].text.toStdString();
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
        EXPECT_EQ(readFile("vd.cfg"), "version 1");
        EXPECT_TRUE(patchWaits("setup.pmu"));
        QFile::remove(path(planted));
    }

    ModalScript script;
    script.answerMessageBox(1);
    modMain::StartLauncher();
    EXPECT_EQ(readFile("vd.cfg"), "version 2");
    EXPECT_EQ(QDir(path("Data/Update/Temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The update folder or the undo folder swapped for a link to a folder
// outside while a patch's program runs (the program swaps it itself): the
// patch goes on through the folders it opened, so nothing outside is
// emptied, removed or written, and the patch ends committed or, when a later
// instruction fails, rolled back.
TEST_F(HostilePatches, a_folder_swapped_for_a_link_while_a_patch_runs_leads_nothing_outside)
{
    for (const char* name : {"setup.pmu", "Temp/keep.txt", "Undo/journal.txt", "Undo/kept1"}) {
        QDir().mkpath(QFileInfo(outside.filePath(name)).path());
        QFile file(outside.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("outside ") + name);
    }
    const auto outsideBefore = snapshot(outside.path());
    const struct {
        QString swapped;
        bool laterStepFails;
        QString updateFolderAfter; // where the update and undo folders are once the link is in place
        QString undoFolderAfter;
    } cases[] = {
        {"Data/Update", false, "Data/Update.moved", "Data/Update.moved/Undo"},
        {"Data/Update", true, "Data/Update.moved", "Data/Update.moved/Undo"},
        {"Data/Update/Undo", false, "Data/Update", "Data/Update/Undo.moved"},
        {"Data/Update/Undo", true, "Data/Update", "Data/Update/Undo.moved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.swapped + (c.laterStepFails ? ", a later step fails" : "")).toStdString());
        writeFile("vd.cfg", "version 1");
        writeFile("Help/page.html", "page");
        const QString swapped = path(c.swapped);
        const QByteArray swap = "#!/bin/sh\nmv '" + QFile::encodeName(swapped) + "' '" + QFile::encodeName(swapped)
                                + ".moved' && ln -s '" + QFile::encodeName(outside.path()) + "' '"
                                + QFile::encodeName(swapped) + "'\n";
        writePatch("setup.pmu",
                   std::vector<PatchStep>{{command::Replace, "vd.cfg", "vd.cfg.new"},
                                          {command::Run, "swap.sh", ""},
                                          {command::Replace, "Help\\page.html",
                                           c.laterStepFails ? "not-in-the-patch.html" : "page.new"}},
                   {{"vd.cfg.new", "version 2"}, {"swap.sh", swap}, {"page.new", "page 2"}});
        ModalScript script;
        script.answerMessageBox(1);
        modMain::StartLauncher();
        script.verify();

        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
        EXPECT_EQ(readFile("vd.cfg"), c.laterStepFails ? "version 1" : "version 2");
        EXPECT_EQ(readFile("Help/page.html"), c.laterStepFails ? "page" : "page 2");
        EXPECT_EQ(QDir(path(c.undoFolderAfter)).entryList(QDir::Files), QStringList()) << "neither committed nor rolled back";
        EXPECT_EQ(QFile::exists(path(c.updateFolderAfter + "/setup.pmu")), c.laterStepFails);
        EXPECT_EQ(QDir(path(c.updateFolderAfter + "/Temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList());
        ASSERT_TRUE(QFile::remove(swapped)); // the link, never what it leads to
        ASSERT_TRUE(QDir().rename(swapped + ".moved", swapped));
        QFile::remove(path("Data/Update/setup.pmu"));
    }
}

// Under a file mode mask of 000 the folders the launcher makes (its own
// temporary and undo folders, a folder a patch asks for, and one a roll-back
// puts back) are writable by their owner alone; an undo folder that others
// may write is refused with the reason.
TEST_F(HostilePatches, folders_the_launcher_makes_are_never_writable_by_others_and_open_ones_are_refused)
{
    writeFile("Docs/a.txt", "a");
    struct OpenMask {
        mode_t previous = ::umask(0);
        ~OpenMask() { ::umask(previous); }
    } openMask;
    const auto modeOf = [this](const char* folder) {
        struct stat info {};
        ::stat(QFile::encodeName(path(folder)).constData(), &info);
        return info.st_mode & 07777;
    };
    QDir(path("Data/Update/Temp")).removeRecursively();
    writePatch("a-guides.pmu", std::vector<PatchStep>{{command::CopyNew, "new.txt", "Guides\\"}}, {{"new.txt", "new"}});
    // Its program removes a folder the patch changed a file in, then fails.
    writePatch("b-wipe.pmu",
               std::vector<PatchStep>{{command::Replace, "Docs\\a.txt", "a.new"}, {command::Run, "wipe.sh", ""}},
               {{"a.new", "a 2"}, {"wipe.sh", "#!/bin/sh\nrm -r Docs\nexit 3\n"}});
    {
        ModalScript script;
        script.answerMessageBox(1);
        modMain::StartLauncher();
    }
    EXPECT_EQ(readFile("Guides/new.txt"), "new");
    EXPECT_EQ(readFile("Docs/a.txt"), "a");
    for (const char* folder : {"Data/Update/Temp", "Data/Update/Undo", "Guides", "Docs"})
        EXPECT_EQ(modeOf(folder), 0755u) << folder;

    // Refused before the patch changed anything: the program starts.
    ASSERT_TRUE(mainProgramStarted());
    QFile::remove(path("vd-started.txt"));
    ::chmod(QFile::encodeName(path("Data/Update/Undo")).constData(), 0777);
    ModalScript script;
    script.answerMessageBox(1);
    modMain::StartLauncher();
    script.verify();
    ASSERT_FALSE(script.shown().empty());
    EXPECT_TRUE(script.shown()[0].text.contains("Undo may be written by other users; it is not used."))
        << script.shown()[0].text.toStdString();
    EXPECT_EQ(readFile("Docs/a.txt"), "a");
    EXPECT_TRUE(patchWaits("b-wipe.pmu"));
    EXPECT_TRUE(mainProgramStarted());
}

// A program a patch runs is done only when everything it started has ended:
// a child that ends in time is waited for; one that outlives the program, or
// a program that runs over its time or fails, is killed with everything else
// the program started and the patch rolled back. Leaving the program's
// session or process group, turning into a daemon, or ending the main thread
// while another thread runs on does not get a process away.
//
// Each row's script writes "child.pid" once every process it sets out to
// leave behind is in place. A row that must end in time runs under a limit
// far above its work. A row that must be stopped at the limit starts with a
// short one and runs again under a doubled limit until the script was in
// place before it was stopped, so that a busy machine can never make it
// test less than it says.
TEST_F(HostilePatches, a_run_step_ends_only_with_every_process_it_started)
{
    // The process has ended when it is gone or every thread of it has.
    const auto hasEnded = [](pid_t pid) {
        const QDir tasks(QString("/proc/%1/task").arg(pid));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(tasks.filePath(task + "/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            const QByteArray state = text.mid(text.lastIndexOf(')') + 2, 1);
            if (state != "Z" && state != "X")
                return false;
        }
        return true;
    };
    struct Case {
        const char* name;
        const char* script;
        bool applied;
    };
    const Case cases[] = {
        {"child ends in time", "(sleep 0.3; echo late > late.txt) &\necho $! > child.pid\nexit 0\n", true},
        {"child outlives the program", "sleep 600 &\necho $! > child.pid\nexit 0\n", false},
        {"program runs over", "sleep 600 &\necho $! > child.pid\nsleep 600\n", false},
        {"program fails", "sleep 600 &\necho $! > child.pid\nexit 3\n", false},
        {"child in a session of its own", "setsid sh -c 'echo $$ > child.pid; exec sleep 600' &\nexit 0\n", false},
        {"child in a process group of its own",
         "perl -e 'setpgrp(0, 0); open(my $f, \">\", \"child.pid\"); print $f $$; close($f); sleep 600' &\nexit 0\n",
         false},
        {"daemon",
         "perl -MPOSIX -e 'exit 0 if fork; POSIX::setsid(); exit 0 if fork; POSIX::close($_) for 0 .. 1023;\n"
         "open(my $f, \">\", \"child.pid\"); print $f $$; close($f); sleep 600'\nexit 0\n",
         false},
        // Its main thread ends once a second thread sleeps: the process
        // shows as ended (Z) while that thread runs on.
        {"child whose main thread ended while another runs on",
         "setsid python3 -c 'import ctypes, os, threading, time\n"
         "threading.Thread(target=time.sleep, args=(600,)).start()\n"
         "open(\"child.pid\", \"w\").write(str(os.getpid()))\n"
         "ctypes.CDLL(None).pthread_exit(None)' &\nexit 0\n",
         false},
        // Each process of the chain starts the next and ends at once.
        {"chain that forks 300 times and ends in time",
         "perl -e '$0 = \"vd-step-chain\"; for (1 .. 300) { exit 0 if fork; }\n"
         "select(undef, undef, undef, 0.3); open(my $f, \">\", \"late.txt\"); close($f);\n"
         "open($f, \">\", \"child.pid\"); print $f $$; close($f)' &\nexit 0\n",
         true},
        // It stops by itself long after the step's limit, should it get away.
        {"chain that forks on after the step's limit",
         "perl -e '$0 = \"vd-step-chain\"; open(my $f, \">\", \"child.pid\"); print $f $$; close($f);\n"
         "my $end = time() + 600; while (time() < $end) { exit 0 if fork; }' &\nexit 0\n",
         false},
    };
    // Whether a process of the chains above still runs; they are named after
    // this test's process, so that another run of the test does not count.
    const QByteArray chainName = "vd-step-chain-" + QByteArray::number(::getpid());
    const auto chainRuns = [&chainName] {
        for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
            QFile commandLine("/proc/" + pid + "/cmdline");
            const QByteArray text = commandLine.open(QIODevice::ReadOnly) ? commandLine.readAll() : QByteArray();
            const char next = text.size() > chainName.size() ? text[chainName.size()] : '\0';
            if (text.startsWith(chainName) && !std::isdigit(static_cast<unsigned char>(next)))
                return true;
        }
        return false;
    };
    constexpr int kFarAboveTheWork = 300;
    constexpr int kLongestLimit = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int limit = c.applied ? kFarAboveTheWork : 1;; limit *= 2) {
            SCOPED_TRACE(testing::Message() << "limit " << limit << " s");
            launcher().RunTimeLimitSeconds = limit;
            writeFile("vd.cfg", "version 1");
            QFile::remove(path("late.txt"));
            QFile::remove(path("child.pid"));
            writePatch("setup.pmu",
                       std::vector<PatchStep>{{command::Replace, "vd.cfg", "vd.cfg.new"}, {command::Run, "setup.sh", ""}},
                       {{"vd.cfg.new", "version 2"},
                        {"setup.sh", QByteArray("#!/bin/sh\n") + QByteArray(c.script).replace("vd-step-chain", chainName)}});
            ModalScript script;
            script.answerMessageBox(1);
            modMain::StartLauncher();
            // Whatever the script had started by then has gone with it.
            EXPECT_FALSE(chainRuns());
            const pid_t child = readFile("child.pid").trimmed().toInt();
            if (c.applied) {
                EXPECT_GT(child, 0);
            }
            if (child > 0) {
                EXPECT_TRUE(hasEnded(child));
            }
            EXPECT_EQ(readFile("vd.cfg"), c.applied ? "version 2" : "version 1");
            EXPECT_EQ(QFile::exists(path("late.txt")), c.applied);
            QFile::remove(path("Data/Update/setup.pmu"));
            if (child > 0 || c.applied)
                break;
            ASSERT_LT(limit, kLongestLimit) << "the script never got its processes in place";
        }
    }
}

// `Help` swapped for a link to a folder outside while a patch's program
// runs (the program swaps it itself): each later step that reaches into it
// is refused, so nothing outside is written or removed, and the patch is
// rolled back.
TEST_F(HostilePatches, a_program_folder_swapped_for_a_link_during_a_run_step_leads_no_later_step_outside)
{
    QDir().mkpath(outside.filePath("Help"));
    for (const char* name : {"new.txt", "gone.txt", "page.html"}) {
        QFile file(outside.filePath(QString("Help/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("outside ") + name);
    }
    const auto outsideBefore = snapshot(outside.path());
    const QByteArray swap = "#!/bin/sh\nmv Help Help.moved && ln -s '" + QFile::encodeName(outside.filePath("Help"))
                            + "' Help\n";
    const struct {
        const char* what;
        PatchStep step;
    } cases[] = {
        {"a copy into it", {command::CopyNew, "new.txt", "Help\\"}},
        {"a deletion in it", {command::Delete, "Help\\gone.txt", ""}},
        {"a rename in it", {command::Rename, "Help\\gone.txt", "renamed.txt"}},
        {"a replacement in it", {command::Replace, "Help\\page.html", "new.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("vd.cfg", "version 1");
        writeFile("Help/gone.txt", "gone");
        const auto helpBefore = snapshot(path("Help"));
        writePatch("setup.pmu",
                   std::vector<PatchStep>{
                       {command::Replace, "vd.cfg", "vd.cfg.new"}, {command::Run, "swap.sh", ""}, c.step},
                   {{"vd.cfg.new", "version 2"}, {"swap.sh", swap}, {"new.txt", "from the patch"}});
        ModalScript script;
        script.answerMessageBox(1);
        modMain::StartLauncher();
        script.verify();
        EXPECT_TRUE(script.shown()[0].text.contains("Help is a symbolic link or not a folder"))
            << script.shown()[0].text.toStdString();

        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
        EXPECT_EQ(readFile("vd.cfg"), "version 1");
        EXPECT_TRUE(patchWaits("setup.pmu"));
        EXPECT_EQ(QDir(path("Data/Update/Undo")).entryList(QDir::Files), QStringList());
        ASSERT_TRUE(QFile::remove(path("Help"))); // the link, never what it leads to
        ASSERT_TRUE(QDir().rename(path("Help.moved"), path("Help")));
        EXPECT_EQ(snapshot(path("Help")), helpBefore);
        QFile::remove(path("Data/Update/setup.pmu"));
    }
}

// The same swap while a failing patch is rolled back: the kept copy of a
// file in `Help` is not written through the link, the other files are put
// back, the one left alone is named once, and the record is done with.
TEST_F(HostilePatches, a_roll_back_after_a_folder_was_swapped_for_a_link_puts_back_the_rest_and_names_what_it_left)
{
    QDir().mkpath(outside.filePath("Help"));
    QFile outsidePage(outside.filePath("Help/page.html"));
    ASSERT_TRUE(outsidePage.open(QIODevice::WriteOnly));
    outsidePage.write("outside page");
    outsidePage.close();
    const auto outsideBefore = snapshot(outside.path());
    writeFile("vd.cfg", "version 1");
    const QByteArray swapAndFail = "#!/bin/sh\nmv Help Help.moved && ln -s '"
                                   + QFile::encodeName(outside.filePath("Help")) + "' Help\nexit 3\n";
    writePatch("setup.pmu",
               std::vector<PatchStep>{{command::Replace, "Help\\page.html", "page.new"},
                                      {command::Replace, "vd.cfg", "vd.cfg.new"},
                                      {command::Run, "fail.sh", ""}},
               {{"page.new", "page 2"}, {"vd.cfg.new", "version 2"}, {"fail.sh", swapAndFail}});
    ModalScript script;
    script.answerMessageBox(1).answerMessageBox(1);
    modMain::StartLauncher();
    script.verify();

    EXPECT_EQ(snapshot(outside.path()), outsideBefore);
    EXPECT_EQ(readFile("vd.cfg"), "version 1");
    EXPECT_EQ(readFile("Help.moved/page.html"), "page 2");
    ASSERT_EQ(script.shown().size(), 2u);
    const QString leftAlone = script.shown()[0].text;
    EXPECT_TRUE(leftAlone.contains("could not be put back") && leftAlone.endsWith("\nHelp/page.html"))
        << leftAlone.toStdString();
    EXPECT_TRUE(script.shown()[1].text.contains("ended with exit status 3")) << script.shown()[1].text.toStdString();
    EXPECT_EQ(QDir(path("Data/Update/Undo")).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(patchWaits("setup.pmu"));
}

// A link or a folder at the undo record's name was not written by the
// launcher: it is moved aside whole without being followed, said once, and
// the next start goes on as usual.
TEST_F(HostilePatches, an_undo_record_that_is_no_plain_file_is_set_aside_unfollowed_and_said_once)
{
    const QString journal = path("Data/Update/Undo/journal.txt");
    QDir().mkpath(path("Data/Update/Undo"));
    const auto outsideBefore = snapshot(outside.path());
    const struct {
        const char* what;
        std::function<bool()> plant;
    } cases[] = {
        {"a link to a file outside", [&] { return QFile::link(outside.filePath("victim.txt"), journal); }},
        {"a link leading nowhere", [&] { return QFile::link(outside.filePath("missing.txt"), journal); }},
        {"a folder",
         [&] { return QDir().mkpath(journal + "/inside") && QFile(journal + "/inside/x").open(QIODevice::WriteOnly); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path("Data/Update/Undo/Refused")).removeRecursively();
        QFile::remove(path("vd-started.txt"));
        ASSERT_TRUE(c.plant());
        {
            ModalScript script;
            script.answerMessageBox(1);
            modMain::StartLauncher();
            script.verify();
            EXPECT_TRUE(script.shown()[0].text.startsWith(
                "The record of an unfinished update is not a plain file and was not used.\nIt was set aside as "))
                << script.shown()[0].text.toStdString();
        }
        EXPECT_TRUE(mainProgramStarted());
        EXPECT_FALSE(QFileInfo::exists(journal) || QFileInfo(journal).isSymLink());
        const QDir refused(path("Data/Update/Undo/Refused"));
        EXPECT_EQ(refused.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
        ModalScript quiet;
        modMain::StartLauncher();
        EXPECT_TRUE(quiet.shown().empty());
    }
}

// The completion line of an undo record counts only when it names the next
// patch of its series, a plain file of the update folder or one already
// removed, with the revision its name carries (or the one already recorded,
// when the record was cut short after the revision was written). Anything
// else is set aside with one box naming the cause, nothing is removed or
// recorded, and the program starts; the next start is quiet.
TEST_F(HostilePatches, a_completion_line_counts_only_for_the_patch_being_applied)
{
    const QString cannotBe = "which is a folder or a link, not a patch file.";
    const struct {
        const char* what;
        QString line;
        QString revisionBefore;
        QString cause; // empty: finished
        QString revisionAfter;
    } cases[] = {
        {"a folder", "D\tTemp\tRevision_P\t5", "4", "names as its patch Temp, " + cannotBe, "4"},
        {"a folder, no revision", "D\tUndo\t\t0", "4", "names as its patch Undo, " + cannotBe, "4"},
        {"a link", "D\t_P_5.pmu\tRevision_P\t5", "4", "names as its patch _P_5.pmu, " + cannotBe, "4"},
        {"no name", "D\t\tRevision_P\t5", "4",
         "names as its patch \"\", which is no file name of the update folder.", "4"},
        {"a later patch", "D\t_P_9.pmu\tRevision_P\t9", "4",
         "gives revision 9 for _P_9.pmu, but the installation stands at revision 4.", "4"},
        {"an absurd revision", "D\t_P_999999999.pmu\tRevision_P\t999999999", "4",
         "gives revision 999999999 for _P_999999999.pmu, but the installation stands at revision 4.", "4"},
        {"a revision its name does not carry", "D\t_P_5.pmu\tRevision_P\t6", "4",
         "gives revision 6 for _P_5.pmu, which carries another.", "4"},
        {"no revision number", "D\t_P_5.pmu\tRevision_P\t5x", "4",
         "gives \"5x\" as the revision of _P_5.pmu, which is no revision number.", "4"},
        {"a series revision for a file of none", "D\tsetup.pmu\tRevision_P\t5", "4",
         "gives revision 5 for setup.pmu, which carries another.", "4"},
        {"the next patch", "D\t_P_5.pmu\tRevision_P\t5", "4", "", "5"},
        {"the next patch, its revision recorded", "D\t_P_5.pmu\tRevision_P\t5", "5", "", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setRegistryText(updater::kVendrelKey, "Revision_P", c.revisionBefore);
        QFile::remove(path("vd-started.txt"));
        QFile::remove(path("Data/Update/_P_5.pmu"));
        if (QString(c.what) == "a link") {
            ASSERT_TRUE(QFile::link(outside.path(), path("Data/Update/_P_5.pmu")));
        }
        writeFile("Data/Update/Undo/journal.txt", ("C\tadded.txt\n" + c.line + "\n").toUtf8());
        writeFile("added.txt", "added by the patch");
        const auto outsideBefore = snapshot(outside.path());
        {
            ModalScript script;
            if (!c.cause.isEmpty())
                script.answerMessageBox(1);
            modMain::StartLauncher();
            if (c.cause.isEmpty()) {
                EXPECT_TRUE(script.shown().empty());
            } else {
                ASSERT_EQ(script.shown().size(), 1u);
                EXPECT_TRUE(script.shown()[0].text.startsWith("The record of an unfinished update " + c.cause))
                    << script.shown()[0].text.toStdString();
            }
        }
        EXPECT_TRUE(mainProgramStarted());
        EXPECT_EQ(revision("Revision_P"), c.revisionAfter);
        EXPECT_EQ(readFile("added.txt"), "added by the patch");
        EXPECT_FALSE(QFileInfo::exists(path("Data/Update/Undo/journal.txt")));
        EXPECT_EQ(QFileInfo(path("Data/Update/_P_5.pmu")).isSymLink(), QString(c.what) == "a link");
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
        ModalScript quiet;
        modMain::StartLauncher();
        EXPECT_TRUE(quiet.shown().empty());
    }
}
} // namespace hostile_patches_test
