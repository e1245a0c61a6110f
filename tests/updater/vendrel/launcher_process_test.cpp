// The staged launcher as the user starts it: a patch that replaces the main
// program leaves it runnable, a patch's program runs and its exit status
// decides the patch, no process of a run step outlives the launcher, an undo
// journal that reaches outside is refused, a patch that waits for an earlier
// one or for a registry that can be saved holds no start, a folder the
// launcher may not use is told once a start, a place that stops a patch (a
// full disk at any of its steps, a registry that cannot be saved) is told
// once, never followed by the word that the update is complete, and the patch
// kept or finished later while the program starts, the user's runtime and
// temporary folders play no part in the start, and the program is started
// once the launcher has given up its marker.
#include "updater/vendrel/UpdateInstruction.h"
#include "updater/vendrel/launcher_folders.h"
#include "updater/vendrel/launcher_state.h"
#include "updater/vendrel/undo_journal.h"

#include "platform/registry/registry.h"
#include "tests/support/printers.h"
#include "tests/support/program/child_mounts.h"
#include "tests/support/x_server.h"
#include "tests/updater/launcher_fixture.h"
#include "updater/update_registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <optional>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace launcher_process_test {
using namespace vendrel;

namespace {

const QString kUpdateComplete = "message box\tUpdate Complete\tUpdating complete, please restart Vendrel.";

class LauncherProcess : public LauncherInstallation {
protected:
    void SetUp() override
    {
        LauncherInstallation::SetUp();
        // The modes the patches' files are expected to end with assume it.
        m_previousMask = ::umask(022);
        writeFile("vd.cfg", "version 1");
        installStagedProgram("vendrel");
    }
    void TearDown() override
    {
        ::umask(m_previousMask);
        LauncherInstallation::TearDown();
    }
    // Whether the process `pid` runs: it exists and has not ended (an ended
    // one waiting for its parent to collect it does not run).
    static bool processRuns(pid_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        return close >= 0 && text.size() > close + 2 && text[close + 2] != 'Z' && text[close + 2] != 'X';
    }
    // How many checks of the running test have failed so far.
    static int failures()
    {
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        int failed = 0;
        for (int i = 0; i < result.total_part_count(); ++i)
            failed += result.GetTestPartResult(i).failed() ? 1 : 0;
        return failed;
    }

    mode_t modeOf(const QString& relative) const
    {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(path(relative)).constData(), &info), 0) << relative.toStdString();
        return info.st_mode & 07777;
    }

private:
    mode_t m_previousMask = 022;
};

} // namespace

TEST_F(LauncherProcess, a_patch_that_replaces_the_main_program_keeps_it_runnable_and_new_files_take_the_patch_modes)
{
    const mode_t mainProgramMode = modeOf("vd");
    const QByteArray newMainProgram = "#!/bin/sh\necho \"new program started\" >> \"$(dirname \"$0\")/vd-started.txt\"\n";
    writePatch("_P_1.pmu",
               std::vector<PatchStep>{{command::Replace, "vd", "vd.new"},
                                      {command::CopyNew, "tool.sh", "Tools\\"},
                                      {command::CopyNew, "notes.txt", ""}},
               {{"vd.new", newMainProgram}, {"tool.sh", "#!/bin/sh\n"}, {"notes.txt", "notes"}}, {"tool.sh"});
    EXPECT_EQ(runLauncherProcess(), 0);
    EXPECT_EQ(boxes(), QStringList{kUpdateComplete});
    EXPECT_EQ(readFile("vd"), newMainProgram);
    EXPECT_EQ(modeOf("vd"), mainProgramMode);
    EXPECT_EQ(modeOf("Tools/tool.sh"), 0755u);
    EXPECT_EQ(modeOf("notes.txt"), 0644u);

    EXPECT_EQ(runLauncherProcess(), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return mainProgramStarts() == QStringList{"new program started"}; }, 30000))
        << mainProgramStarts().join(", ").toStdString();
}

TEST_F(LauncherProcess, a_run_instruction_runs_the_script_in_the_installation_folder_whether_stored_plain_or_executable)
{
    const QByteArray script = "#!/bin/sh\npwd > ran-in.txt\nexit 0\n";
    for (const QStringList& executables : {QStringList(), QStringList{"setup.sh"}}) {
        SCOPED_TRACE(executables.isEmpty() ? "stored plain" : "stored with mode 0755");
        QFile::remove(path("ran-in.txt"));
        QFile::remove(path("boxes.txt"));
        writeFile("vd.cfg", "version 1");
        writePatch("setup.pmu",
                   std::vector<PatchStep>{{command::Replace, "vd.cfg", "vd.cfg.new"}, {command::Run, "setup.sh", ""}},
                   {{"vd.cfg.new", "version 2"}, {"setup.sh", script}}, executables);
        EXPECT_EQ(runLauncherProcess(), 0);
        EXPECT_EQ(boxes(), QStringList{kUpdateComplete});
        EXPECT_EQ(readFile("ran-in.txt").trimmed(), QFile::encodeName(QDir(root()).canonicalPath()));
        EXPECT_EQ(readFile("vd.cfg"), "version 2");
        EXPECT_FALSE(patchWaits("setup.pmu"));
    }
}

// A patch that failed and was put back is told at every start, never
// followed by the word that the update is complete, and the program starts.
TEST_F(LauncherProcess, a_run_instruction_that_exits_3_rolls_the_patch_back_and_tells_every_start_its_reason)
{
    writePatch("_P_1.pmu",
               std::vector<PatchStep>{{command::Replace, "vd.cfg", "vd.cfg.new"}, {command::Run, "fail.sh", ""}},
               {{"vd.cfg.new", "version 2"}, {"fail.sh", "#!/bin/sh\nexit 3\n"}});
    const auto before = installationSnapshot();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        QFile::remove(path("boxes.txt"));
        QFile::remove(path("vd-started.txt"));
        EXPECT_EQ(runLauncherProcess(), 0);
        const QStringList shown = boxes();
        ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
        EXPECT_TRUE(shown[0].startsWith("message box\tVendrel\tUpdate _P_1.pmu, instruction 2 of 2 (run fail.sh): "
                                        "fail.sh ended with exit status 3\\nin VD_Update.modUpdate.APPLY_Updates "))
            << shown[0].toStdString();
        EXPECT_EQ(installationSnapshot(), before);
        EXPECT_TRUE(patchWaits("_P_1.pmu"));
        EXPECT_EQ(revision("Revision_P"), "<missing>");
        EXPECT_TRUE(mainProgramStarted());
    }
}

// The session ends the launcher (SIGTERM, SIGHUP, both, SIGINT) while a
// patch's run step runs: within 10 seconds the step's program is ended, the
// patch put back whole, the main program not started, what was cut said on
// standard error, and the status is 0. The next start applies the patch.
TEST_F(LauncherProcess, a_session_end_during_a_run_step_puts_the_patch_back_and_the_next_start_applies_it)
{
    const struct {
        const char* name;
        std::vector<int> sent;
    } ends[] = {{"SIGTERM", {SIGTERM}}, {"SIGHUP", {SIGHUP}}, {"SIGTERM then SIGHUP", {SIGTERM, SIGHUP}},
                {"SIGINT", {SIGINT}}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        QFile::remove(path("step-ran.txt"));
        QFile::remove(path("released"));
        writeFile("vd.cfg", "version 1");
        // The step waits for the test's word, which this run never gives.
        writePatch("_P_1.pmu",
                   std::vector<PatchStep>{{command::Replace, "vd.cfg", "vd.cfg.new"}, {command::Run, "wait.sh", ""}},
                   {{"vd.cfg.new", "version 2"},
                    {"wait.sh", "#!/bin/sh\ntouch step-ran.txt\nwhile [ ! -e released ]; do sleep 0.05; done\n"}});
        const auto before = installationSnapshot();
        installStagedProgram("vendrel");
        QProcess launcher;
        launcher.setProcessEnvironment(programEnvironment(QProcessEnvironment::systemEnvironment()));
        launcher.start(path("vendrel"), {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path("step-ran.txt")); }, 60000));
        for (const int signal : end.sent)
            ::kill(static_cast<pid_t>(launcher.processId()), signal);
        ASSERT_TRUE(launcher.waitForFinished(10000)) << "still running 10 s after the end came";
        EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(launcher.exitCode(), 0);
        EXPECT_TRUE(launcher.readAllStandardError().contains("the update _P_1.pmu was applied: it was put back"));
        QFile::remove(path("step-ran.txt"));
        EXPECT_EQ(installationSnapshot(), before);
        EXPECT_TRUE(patchWaits("_P_1.pmu"));
        EXPECT_FALSE(mainProgramStarted(300));
        EXPECT_EQ(boxes(), QStringList());
    }
    writeFile("released", "");
    EXPECT_EQ(runLauncherProcess(), 0);
    EXPECT_EQ(readFile("vd.cfg"), "version 2");
    EXPECT_FALSE(patchWaits("_P_1.pmu"));
}

// The launcher ends with every process of a run step, whatever ends it: the
// session's signals, its display gone (its X server ended), or a kill that
// leaves it no time at all. The step starts a process in a session of its
// own that would run on, and waits; once the launcher has ended, neither is
// left running (a killed launcher's are ended a moment after it).
TEST_F(LauncherProcess, no_process_of_a_run_step_outlives_the_launcher_whatever_ends_it)
{
    enum class End { Term, Hup, DisplayGone, Kill };
    const struct {
        const char* name;
        End end;
        int status; // -1: killed
    } ends[] = {{"SIGTERM", End::Term, 0},
                {"SIGHUP", End::Hup, 0},
                {"the display gone", End::DisplayGone, 69},
                {"SIGKILL", End::Kill, -1}};
    // The stray writes its number once it runs; the step says it ran once
    // the stray's number is there.
    const QByteArray step = "#!/bin/sh\n"
                            "setsid sh -c 'echo $$ > stray.new && mv stray.new stray.pid && exec sleep 3600' &\n"
                            "while [ ! -s stray.pid ]; do sleep 0.01; done\n"
                            "echo $$ > step.pid\n"
                            "while :; do sleep 0.05; done\n";
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        for (const char* file : {"stray.pid", "step.pid", "boxes.txt"})
            QFile::remove(path(file));
        writePatch("_P_1.pmu", std::vector<PatchStep>{{command::Run, "stays.sh", ""}}, {{"stays.sh", step}});
        XServer server;
        QProcessEnvironment environment = programEnvironment(QProcessEnvironment::systemEnvironment());
        if (end.end == End::DisplayGone) {
            if (!server.start()) {
                std::cout << "[ SKIPPED  ] " << end.name << ": no X server (Xvfb) could be started\n";
                continue;
            }
            environment.insert("QT_QPA_PLATFORM", "xcb");
            environment.insert("DISPLAY", server.display());
        }
        installStagedProgram("vendrel");
        QProcess launcher;
        launcher.setProcessEnvironment(environment);
        launcher.start(path("vendrel"), {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path("step.pid")); }, 60000))
            << launcher.readAllStandardError().toStdString();
        const QList<pid_t> stepProcesses{readFile("step.pid").trimmed().toInt(), readFile("stray.pid").trimmed().toInt()};
        switch (end.end) {
        case End::Term: ::kill(static_cast<pid_t>(launcher.processId()), SIGTERM); break;
        case End::Hup: ::kill(static_cast<pid_t>(launcher.processId()), SIGHUP); break;
        case End::DisplayGone: server.end(); break;
        case End::Kill: ::kill(static_cast<pid_t>(launcher.processId()), SIGKILL); break;
        }
        ASSERT_TRUE(launcher.waitForFinished(10000)) << "still running 10 s after the end came";
        if (end.status < 0) {
            EXPECT_EQ(launcher.exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(launcher.exitCode(), end.status) << launcher.readAllStandardError().toStdString();
        }
        for (const pid_t pid : stepProcesses) {
            const bool ended = end.status < 0 ? QTest::qWaitFor([pid] { return !processRuns(pid); }, 10000)
                                              : !processRuns(pid);
            EXPECT_TRUE(ended) << "process " << pid << " of the step still runs";
            if (!ended)
                ::kill(pid, SIGKILL);
        }
        EXPECT_TRUE(patchWaits("_P_1.pmu"));
    }
}

// Each refusal names its real cause.
TEST_F(LauncherProcess, an_undo_journal_the_launcher_did_not_write_is_refused_whole_set_aside_and_reported_with_its_cause)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    for (const char* name : {"victim.txt", "victim2.txt", "secret.txt"}) {
        QFile file(outside.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    const QString undo = path("Data/Update/Undo/");
    const QString outsideFolder = "names a path outside the program folder: ";
    const QString keptOutside = "names a kept copy that is not in the undo folder: ";
    const QString longName = "Help/" + QString(4000, u'a');
    struct Case {
        const char* what;
        QString journal;
        QString cause;
    };
    const Case cases[] = {
        {"a created file outside", "C\tvd.cfg\nC\t" + outside.filePath("victim.txt") + "\n",
         outsideFolder + outside.filePath("victim.txt")},
        {"a kept file outside", "K\t" + outside.filePath("victim2.txt") + "\tkept1\n",
         outsideFolder + outside.filePath("victim2.txt")},
        {"a kept copy outside", "K\tvd.cfg\t" + outside.filePath("secret.txt") + "\n",
         keptOutside + outside.filePath("secret.txt")},
        {"a climb out of the installation", "C\tData/../../victim.txt\n", outsideFolder + "Data/../../victim.txt"},
        {"a kept copy in a folder of the undo folder", "K\tvd.cfg\tRefused/kept1\n", keptOutside + "Refused/kept1"},
        {"a file of the undo folder", "C\tData/Update/Undo/kept1\n",
         "names a file of the undo folder itself: Data/Update/Undo/kept1"},
        {"a completion naming a path", "C\tvd.cfg\nD\t../../victim.txt\tRevision_P\t5\n",
         "names as its patch \"../../victim.txt\", which is no file name of the update folder."},
        {"a name too long for a folder entry", "C\t" + longName + "\n",
         "names a file whose name is too long for a folder entry: " + longName.left(80) + "..."},
        {"a control character", "C\tvd\x01.cfg\n", "names a file with a control character in its name: vd\x01.cfg"},
        {"the format of an earlier launcher", "K\t" + path("vd.cfg") + "\t" + undo + "kept1\n",
         "was written by an earlier version of the launcher, which named files by their full path: " + path("vd.cfg")},
        {"a line the launcher does not write", "C\tvd.cfg\textra\n", "holds a line the launcher does not write: C vd.cfg extra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(undo + "Refused").removeRecursively();
        QFile::remove(path("boxes.txt"));
        QFile::remove(path("vd-started.txt"));
        writeFile("Data/Update/Undo/kept1", "planted");
        writeFile("Data/Update/Undo/journal.txt", c.journal.toUtf8());
        const auto outsideBefore = snapshot(outside.path());
        const auto installationBefore = installationSnapshot();
        EXPECT_EQ(runLauncherProcess(), 0);
        EXPECT_TRUE(mainProgramStarted());
        QFile::remove(path("vd-started.txt"));
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
        EXPECT_EQ(installationSnapshot(), installationBefore);
        const QStringList shown = boxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("message box\tUpdate Error\tThe record of an unfinished update " + c.cause))
            << shown[0].toStdString();
        EXPECT_FALSE(QFile::exists(undo + "journal.txt"));
        const QStringList setAside = QDir(undo + "Refused").entryList(QDir::Files);
        ASSERT_EQ(setAside.size(), 1);
        EXPECT_EQ(readFile("Data/Update/Undo/Refused/" + setAside[0]), c.journal.toUtf8());
    }
}

// The markers live in the installation's data folder: the user's runtime
// and temporary folders are neither used nor changed (no mode change, no
// marker in them), and a folder there that another user holds, with the main
// program's marker taken in it, does not stop the start.
TEST_F(LauncherProcess, the_runtime_and_temporary_folders_are_neither_used_nor_changed)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    ASSERT_TRUE(QDir().mkpath(path("runtime")) && QDir().mkpath(path("tmp")));
    ASSERT_EQ(::chmod(QFile::encodeName(path("runtime")).constData(), 0755), 0);
    environment.insert("TMPDIR", path("tmp"));
    for (const QString& runtime : {path("runtime"), path("absent")}) {
        SCOPED_TRACE(runtime.toStdString());
        QFile::remove(path("vd-started.txt"));
        environment.insert("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(runLauncherProcess(environment), 0);
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_TRUE(mainProgramStarted());
    }
    EXPECT_EQ(modeOf("runtime"), 0755u);
    // Qt itself may make a runtime folder of its own; no marker goes there.
    for (const char* folder : {"runtime", "tmp", "absent"}) {
        const QStringList markers = QDir(path(folder)).entryList({"*.lock", "vendrel-*"}, QDir::AllEntries | QDir::Hidden);
        EXPECT_EQ(markers.join(u' ').toStdString(), "") << folder;
    }

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    // Owned by nobody, open to all, and another process holds the main
    // program's marker in it.
    QFile::remove(path("vd-started.txt"));
    const QString foreign = path("tmp/vendrel-" + QString::number(::getuid()));
    ASSERT_TRUE(QDir().mkpath(foreign));
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0777), 0);
    const int lock = ::open(QFile::encodeName(foreign + "/VD_APP_RUNNING.lock").constData(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(lock, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(lock, F_OFD_SETLK, &whole), 0);
    environment.remove("XDG_RUNTIME_DIR");
    EXPECT_EQ(runLauncherProcess(environment), 0);
    ::close(lock);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_TRUE(mainProgramStarted());
}

// A patch whose series waits for an earlier one is kept for a later start;
// each start names the missing one and then starts the program.
TEST_F(LauncherProcess, a_gap_in_a_series_keeps_the_later_patch_and_starts_the_program_after_one_box)
{
    writePatch("_P_2.pmu", std::vector<PatchStep>{{command::CopyNew, "two.txt", ""}}, {{"two.txt", "two"}});
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        QFile::remove(path("boxes.txt"));
        QFile::remove(path("vd-started.txt"));
        EXPECT_EQ(runLauncherProcess(), 0);
        EXPECT_EQ(boxes(), QStringList{"message box\tUpdate Error\tProgram patching cannot continue because you are "
                                       "missing update #1."});
        EXPECT_TRUE(mainProgramStarted());
        EXPECT_TRUE(patchWaits("_P_2.pmu"));
        EXPECT_FALSE(QFile::exists(path("two.txt")));
        EXPECT_EQ(revision("Revision_P"), "<missing>");
    }
}

namespace {
// A way a folder can stand that the launcher may not use, and what its box
// then says after the folder's path. What stood there is set aside in the
// installation's "aside" folder and put back after the start.
struct UnusableWay {
    const char* what;
    const char* cause;
    enum Plant { LinkToFolder, LinkToNowhere, File, OpenToOthers, ReadOnlyMount } plant;
};

const UnusableWay kUnusableWays[] = {
    {"a link to a folder outside", "is a symbolic link or not a folder", UnusableWay::LinkToFolder},
    {"a link to nowhere", "is a symbolic link or not a folder", UnusableWay::LinkToNowhere},
    {"a file at its name", "is a symbolic link or not a folder", UnusableWay::File},
    {"writable by others", "may be written by other users", UnusableWay::OpenToOthers},
    {"read-only", "Read-only file system", UnusableWay::ReadOnlyMount},
};

class UnusableLauncherFolder : public LauncherProcess {
protected:
    // Plants `way` at the folder `relative`; a mount is made in the
    // launcher's own process by the function returned.
    std::function<void()> plant(const QString& relative, const UnusableWay& way)
    {
        const QString folder = path(relative);
        const QByteArray encoded = QFile::encodeName(folder);
        switch (way.plant) {
        case UnusableWay::OpenToOthers:
            EXPECT_EQ(::chmod(encoded.constData(), 0777), 0);
            return {};
        case UnusableWay::ReadOnlyMount:
            return [encoded] {
                if (!child_mounts::mountReadOnly(encoded.constData()))
                    ::_exit(126);
            };
        default:
            break;
        }
        const QString aside = asidePath(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(aside).path()));
        EXPECT_TRUE(QDir().rename(folder, aside));
        if (way.plant == UnusableWay::LinkToFolder) {
            EXPECT_TRUE(QDir().mkpath(path("elsewhere")));
            EXPECT_TRUE(QDir().rename(aside, path("elsewhere/") + QFileInfo(folder).fileName()));
            EXPECT_TRUE(QFile::link(path("elsewhere/") + QFileInfo(folder).fileName(), folder));
        } else if (way.plant == UnusableWay::LinkToNowhere) {
            EXPECT_TRUE(QFile::link(path("nowhere"), folder));
        } else {
            writeFile(relative, "not a folder");
        }
        return {};
    }

    // Puts back what stood at `relative` before `way` was planted.
    void putBack(const QString& relative, const UnusableWay& way)
    {
        const QString folder = path(relative);
        if (way.plant == UnusableWay::OpenToOthers) {
            EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
            return;
        }
        if (way.plant == UnusableWay::ReadOnlyMount)
            return;
        EXPECT_TRUE(QFile::remove(folder));
        const QString aside = way.plant == UnusableWay::LinkToFolder ? path("elsewhere/") + QFileInfo(folder).fileName()
                                                                     : asidePath(relative);
        EXPECT_TRUE(QDir().rename(aside, folder));
    }

    // Every file, folder and link of the installation but what each start
    // of a program changes whatever happens (markers, registry, boxes,
    // starts of the stand-in main program).
    std::map<QString, QByteArray> everything() const
    {
        std::map<QString, QByteArray> files = snapshot(root());
        std::erase_if(files, [](const auto& entry) {
            return entry.first.endsWith(QLatin1String(".lock")) || entry.first.startsWith(QLatin1String("registry.reg"))
                   || entry.first == QLatin1String("boxes.txt") || entry.first == QLatin1String("vd-started.txt");
        });
        return files;
    }

private:
    QString asidePath(const QString& relative) const { return path("aside/" + QString(relative).replace('/', '_')); }
};
} // namespace

// Every folder the launcher uses, in every way it may not use it: one box
// names the folder and why; nothing in the installation changes (the
// waiting patch is neither applied nor dropped) and nothing is written
// through the link; the main program starts without the update. Without
// the data folder, which holds the markers, the main program could not run
// either: the launcher ends at its marker.
TEST_F(UnusableLauncherFolder, is_told_in_one_box_and_nothing_changes)
{
    writePatch("_P_1.pmu", std::vector<PatchStep>{{command::CopyNew, "one.txt", ""}}, {{"one.txt", "one"}});
    ASSERT_TRUE(QDir().mkpath(path("Data/Update/Undo")));
    const bool mayMount = child_mounts::mayMountReadOnly(QFile::encodeName(path("Data")).constData());
    int rows = 0;
    int passed = 0;
    int skipped = 0;
    for (const char* relative : kLauncherFolders) {
        for (const UnusableWay& way : kUnusableWays) {
            ++rows;
            const std::string row = std::string(relative) + " " + way.what;
            SCOPED_TRACE(row);
            if (way.plant == UnusableWay::ReadOnlyMount && !mayMount) {
                ++skipped;
                std::cout << "[ SKIPPED  ] " << row << ": this process may not mount a folder read-only\n";
                continue;
            }
            const int failedBefore = failures();
            QFile::remove(path("boxes.txt"));
            QFile::remove(path("vd-started.txt"));
            const std::function<void()> inChild = plant(relative, way);
            const auto before = everything();
            EXPECT_EQ(runLauncherProcess(QProcessEnvironment::systemEnvironment(), inChild), 0);
            const QStringList shown = boxes();
            EXPECT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
            const QString box = shown.value(0);
            EXPECT_TRUE(box.contains("The folder " + path(relative) + " ")) << box.toStdString();
            EXPECT_TRUE(box.contains(way.cause)) << box.toStdString();
            EXPECT_EQ(everything(), before);
            if (QString(relative) == vd::folders::kData) {
                EXPECT_FALSE(mainProgramStarted(300));
            } else {
                EXPECT_TRUE(mainProgramStarted());
            }
            putBack(relative, way);
            passed += failures() == failedBefore ? 1 : 0;
        }
    }
    EXPECT_FALSE(QFile::exists(path("one.txt")));
    EXPECT_TRUE(patchWaits("_P_1.pmu"));
    EXPECT_EQ(revision("Revision_P"), "<missing>");
    std::cout << "[ TABLE    ] " << rows << " rows: " << passed << " passed, " << skipped << " skipped\n";
}

// A launcher stopped after a patch's instructions had all run left its
// record; while the registry file cannot take the revision (a folder stands
// at the name its saves are written under) the next start says so once,
// naming the registry file and the system's reason, keeps the record and
// starts the program, whose folder is whole. A start with the registry
// saved again finishes the patch.
TEST_F(LauncherProcess, a_finished_patch_whose_revision_cannot_yet_be_recorded_holds_no_start)
{
    writePatch("_P_1.pmu", std::vector<PatchStep>{{command::CopyNew, "one.txt", ""}}, {{"one.txt", "one"}});
    writeFile("one.txt", "one");
    {
        UndoJournal journal(launcher().patchFolders());
        journal.begin();
        journal.complete({"_P_1.pmu", "Revision_P", 1});
    }
    ASSERT_TRUE(QDir().mkpath(path("registry.reg.saving/held")));
    EXPECT_EQ(runLauncherProcess(), 0);
    EXPECT_EQ(boxes(), QStringList{"message box\tUpdate Error\tThe file " + path("registry.reg")
                                   + " cannot be written: Is a directory. The update _P_1.pmu was applied, but its "
                                     "revision 1 was not recorded; it will be recorded at the next start."});
    EXPECT_TRUE(mainProgramStarted());
    EXPECT_EQ(revision("Revision_P"), "<missing>");
    EXPECT_TRUE(QFile::exists(path("Data/Update/Undo/journal.txt")));

    ASSERT_TRUE(QDir(path("registry.reg.saving")).removeRecursively());
    QFile::remove(path("boxes.txt"));
    QFile::remove(path("vd-started.txt"));
    EXPECT_EQ(runLauncherProcess(), 0);
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_TRUE(mainProgramStarted());
    EXPECT_EQ(revision("Revision_P"), "1");
    EXPECT_FALSE(patchWaits("_P_1.pmu"));
    EXPECT_FALSE(QFile::exists(path("Data/Update/Undo/journal.txt")));
    EXPECT_EQ(readFile("one.txt"), "one");
}

namespace {
// A step of a patch at which the disk is full: the folder whose file system
// is full (filled up, or with room for the small files written before the
// step but not for the patch's large ones), the place the box names, what it
// says was not done, and whether all the patch's instructions ran before it,
// so that only the revision waits.
struct FullStep {
    const char* step;
    const char* folder;
    bool (*mount)(const char*);
    const char* place;
    const char* notDone;
    bool instructionsRan;
};

// The registry file's folder for the revision's row, on a file system of
// its own that the patch's run step fills.
const char* const kRegistryFolder = "Registry";

const FullStep kFullSteps[] = {
    {"unpacking", vd::folders::kUpdateWork, child_mounts::mountNearlyFull, "folder Data/Update/Temp",
     "was not unpacked; it is kept for the next start.", false},
    {"the undo record", vd::folders::kUpdateUndo, child_mounts::mountFull, "file Data/Update/Undo/journal.txt",
     "was not applied; nothing of it was changed.", false},
    {"the undo copy", vd::folders::kUpdateUndo, child_mounts::mountNearlyFull, "file Data/Update/Undo/kept0",
     "was not applied (instruction 1 of 3, replace vd.dat vd.dat.new): what it had changed was put back.", false},
    {"the program folder", "Help", child_mounts::mountNearlyFull, "file Help/big.dat",
     "was not applied (instruction 2 of 3, copy big.dat Help\\): what it had changed was put back.", false},
    {"the revision", kRegistryFolder, child_mounts::mountNearlyFull, "file Registry/registry.reg",
     "was applied, but its revision 1 was not recorded; it will be recorded at the next start.", true},
};

// Points this process, and the launchers it starts, at the registry file in
// `folder` (a copy of the one in use) for as long as it lives.
class RegistryMovedTo {
public:
    RegistryMovedTo(const QString& folder)
        : m_before(qgetenv("VENDREL_REGISTRY"))
    {
        QDir().mkpath(folder);
        QFile::remove(folder + "/registry.reg");
        EXPECT_TRUE(QFile::copy(QString::fromUtf8(m_before), folder + "/registry.reg"));
        qputenv("VENDREL_REGISTRY", (folder + "/registry.reg").toUtf8());
    }
    ~RegistryMovedTo() { qputenv("VENDREL_REGISTRY", m_before); }
    RegistryMovedTo(const RegistryMovedTo&) = delete;
    RegistryMovedTo& operator=(const RegistryMovedTo&) = delete;

private:
    QByteArray m_before;
};
} // namespace

// A full disk at each step of a patch: one box names the place and the
// system's reason; nothing says the update is complete; the program starts.
// The patch is put back and kept, or, when all its instructions ran, its
// record waits to be finished. With room again the next start applies the
// patch, or finishes it, once.
TEST_F(LauncherProcess, a_full_disk_at_each_step_of_a_patch_is_told_as_its_place_and_the_program_starts)
{
    const QByteArray oldData(1024 * 1024, '1');
    const QByteArray newData(1024 * 1024, '2');
    const QByteArray bigFile(1024 * 1024, 'b');
    // The run step fills the file system of the folder it is given, if any.
    const QByteArray fill = "#!/bin/sh\n[ -z \"$FILL_FOLDER\" ] || cat /dev/zero > \"$FILL_FOLDER/.filler\" 2>/dev/null\n"
                            "exit 0\n";
    ASSERT_TRUE(QDir().mkpath(path("Help")) && QDir().mkpath(path("Data/Update/Undo")));
    int rows = 0;
    int passed = 0;
    int skipped = 0;
    for (const FullStep& row : kFullSteps) {
        ++rows;
        SCOPED_TRACE(row.step);
        const bool registryRow = QString(row.folder) == kRegistryFolder;
        std::optional<RegistryMovedTo> registry;
        if (registryRow)
            registry.emplace(path(kRegistryFolder));
        const QByteArray folder = QFile::encodeName(path(row.folder));
        if (!child_mounts::mayMount(row.mount, folder.constData())) {
            ++skipped;
            std::cout << "[ SKIPPED  ] " << row.step << ": this process may not mount a file system\n";
            continue;
        }
        const int failedBefore = failures();
        for (const char* file : {"boxes.txt", "vd-started.txt", "Help/big.dat"})
            QFile::remove(path(file));
        setRegistryText(updater::kVendrelKey, "Revision_P", "0");
        writeFile("vd.dat", oldData);
        writePatch("_P_1.pmu",
                   std::vector<PatchStep>{{command::Replace, "vd.dat", "vd.dat.new"},
                                          {command::CopyNew, "big.dat", "Help\\"},
                                          {command::Run, "fill.sh", ""}},
                   {{"vd.dat.new", newData}, {"big.dat", bigFile}, {"fill.sh", fill}});
        const auto before = installationSnapshot();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (registryRow)
            environment.insert("FILL_FOLDER", path(kRegistryFolder));
        EXPECT_EQ(runLauncherProcess(environment,
                                     [&folder, mount = row.mount] {
                                         if (!child_mounts::ownNamespace() || !mount(folder.constData()))
                                             ::_exit(126);
                                     }),
                  0);
        const QStringList place = QString(row.place).split(' ');
        EXPECT_EQ(boxes(), QStringList{"message box\tUpdate Error\tThe " + place[0] + " " + path(place[1])
                                       + " cannot be written: No space left on device. The update _P_1.pmu "
                                       + row.notDone});
        EXPECT_TRUE(mainProgramStarted());
        EXPECT_EQ(revision("Revision_P"), "0");
        if (row.instructionsRan) {
            EXPECT_EQ(readFile("vd.dat"), newData);
            EXPECT_TRUE(QFile::exists(path("Data/Update/Undo/journal.txt")));
        } else {
            EXPECT_EQ(installationSnapshot(), before);
            EXPECT_TRUE(patchWaits("_P_1.pmu"));
        }

        for (const char* file : {"boxes.txt", "vd-started.txt"})
            QFile::remove(path(file));
        EXPECT_EQ(runLauncherProcess(), 0);
        if (row.instructionsRan) {
            EXPECT_EQ(boxes(), QStringList());
            EXPECT_TRUE(mainProgramStarted());
        } else {
            EXPECT_EQ(boxes(), QStringList{kUpdateComplete});
        }
        EXPECT_EQ(readFile("vd.dat"), newData);
        EXPECT_EQ(readFile("Help/big.dat"), bigFile);
        EXPECT_EQ(revision("Revision_P"), "1");
        EXPECT_FALSE(patchWaits("_P_1.pmu"));
        EXPECT_FALSE(QFile::exists(path("Data/Update/Undo/journal.txt")));
        passed += failures() == failedBefore ? 1 : 0;
    }
    std::cout << "[ TABLE    ] " << rows << " rows: " << passed << " passed, " << skipped << " skipped\n";
}

// An instruction file that unpacks as a folder is no file the launcher can
// read: one box names it and why, the patch is neither applied nor dropped,
// and the program starts.
TEST_F(LauncherProcess, an_instruction_file_that_cannot_be_opened_is_told_as_its_place_and_the_patch_kept)
{
    ASSERT_TRUE(buildZipWithPython(path("Data/Update/_P_1.pmu"), {{"Instruction.pmi/", QByteArray()}}));
    const auto before = installationSnapshot();
    EXPECT_EQ(runLauncherProcess(), 0);
    EXPECT_EQ(boxes(), QStringList{"message box\tUpdate Error\tThe file " + path("Data/Update/Temp/Instruction.pmi")
                                   + " cannot be opened and was not read: it is a folder. The update _P_1.pmu was not "
                                     "applied; it is kept for the next start."});
    EXPECT_EQ(installationSnapshot(), before);
    EXPECT_TRUE(patchWaits("_P_1.pmu"));
    EXPECT_EQ(revision("Revision_P"), "<missing>");
    EXPECT_TRUE(mainProgramStarted());
}

// While the registry file cannot be saved (a folder stands at the name its
// saves are written under), no revision could be recorded: the patch is
// neither applied nor taken for an invalid one, one box names the registry
// file, and the program starts. Once the registry can be saved the patch is
// applied. Whether the zip library's registration is already in the
// registry or not makes no difference.
TEST_F(LauncherProcess, a_registry_that_cannot_be_saved_keeps_the_patch_says_so_and_starts_the_program)
{
    for (const bool registered : {true, false}) {
        SCOPED_TRACE(registered ? "the zip library registered" : "nothing registered");
        QFile::remove(path("one.txt"));
        QFile::remove(path("vd-started.txt"));
        QFile::remove(path("boxes.txt"));
        setRegistryText(updater::kVendrelKey, "Revision_P", "0");
        setRegistryText(updater::kDownloadMarksKey, "_P_1.pmu", "DOWNLOADED");
        writePatch("_P_1.pmu", std::vector<PatchStep>{{command::CopyNew, "one.txt", ""}}, {{"one.txt", "one"}});
        if (!registered)
            platform::registry::RegDeleteTree(platform::registry::HKEY_CLASSES_ROOT, QString());
        ASSERT_TRUE(QDir().mkpath(path("registry.reg.saving/held")));

        EXPECT_EQ(runLauncherProcess(), 0);
        const QStringList shown = boxes();
        ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
        EXPECT_EQ(shown[0], "message box\tUpdate Error\tThe updates waiting in " + path("Data/Update/")
                                + " cannot be applied now: the registry file " + path("registry.reg")
                                + " cannot be saved, so their revisions could not be recorded. They are kept for a "
                                  "later start.");
        EXPECT_TRUE(mainProgramStarted());
        EXPECT_TRUE(patchWaits("_P_1.pmu"));
        EXPECT_EQ(mark("_P_1.pmu"), "DOWNLOADED");
        EXPECT_EQ(revision("Revision_P"), "0");
        EXPECT_FALSE(QFile::exists(path("one.txt")));

        ASSERT_TRUE(QDir(path("registry.reg.saving")).removeRecursively());
        QFile::remove(path("boxes.txt"));
        EXPECT_EQ(runLauncherProcess(), 0);
        EXPECT_EQ(boxes(), QStringList{kUpdateComplete});
        EXPECT_EQ(readFile("one.txt"), "one");
        EXPECT_EQ(revision("Revision_P"), "1");
    }
}

// Whichever way a start goes on to the main program (nothing waits, a patch
// waits for an earlier one, a folder the launcher may not use, a registry
// that cannot take the revisions), the launcher has given up its own marker
// when it starts it: a main program that finds that marker held says that
// an update runs and ends, and a launcher slow to go on after the start (a
// loaded machine) left it so. Each start records what it held at the exec.
TEST_F(LauncherProcess, the_main_program_is_started_after_the_launcher_gave_up_its_marker)
{
    const QString marker = path("Data/VD_LAUNCHER_RUNNING.lock");
    const struct {
        const char* start;
        std::function<void()> plant;
        int boxes;
    } rows[] = {
        {"nothing waits", [] {}, 0},
        {"a patch that waits for an earlier one",
         [this] { writePatch("_P_2.pmu", std::vector<PatchStep>{{command::CopyNew, "two.txt", ""}}, {{"two.txt", "two"}}); },
         1},
        {"a folder the launcher may not use",
         [this] {
             ASSERT_TRUE(QDir().mkpath(path("elsewhere/Temp")));
             ASSERT_TRUE(QDir(path("Data/Update/Temp")).removeRecursively());
             ASSERT_TRUE(QFile::link(path("elsewhere/Temp"), path("Data/Update/Temp")));
         },
         1},
        {"a registry that cannot take the revisions",
         [this] {
             writePatch("_P_1.pmu", std::vector<PatchStep>{{command::CopyNew, "one.txt", ""}}, {{"one.txt", "one"}});
             ASSERT_TRUE(QDir().mkpath(path("registry.reg.saving/held")));
         },
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start);
        QFile::remove(path("Data/Update/Temp"));
        QDir(path("Data/Update")).removeRecursively();
        QDir(path("registry.reg.saving")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("Data/Update/Temp")));
        for (const char* name : {"boxes.txt", "vd-started.txt", "witness.log"})
            QFile::remove(path(name));
        row.plant();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", START_WITNESS_PATH);
        environment.insert("VD_WITNESS_MARKERS", marker);
        environment.insert("VD_WITNESS_LOG", path("witness.log"));
        EXPECT_EQ(runLauncherProcess(environment), 0);
        EXPECT_EQ(boxes().size(), row.boxes) << boxes().join("\n").toStdString();
        EXPECT_EQ(readFile("witness.log").toStdString(), (path("vd") + " " + marker + "=free\n").toStdString());
        // The stand-in has written its line before the next row removes it.
        EXPECT_TRUE(mainProgramStarted());
    }
}

} // namespace launcher_process_test
