// The program as a whole process, started from a temporary installation
// folder that holds only the program, its libraries and the market list.
#include "platform/shell/instance_marker.h"
#include "vd/core/modRegistry.h"
#include "vd/core/modSettings.h"
#include "vd/core/modTimer.h"
#include "tests/support/program/temp_installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <functional>
#include <iostream>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

namespace {
class ProgramProcess : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        for (const QString& name : QDir(stagedInstallation()).entryList({"vd", "*.so"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(stagedInstallation() + "/" + name, path(name))) << name.toStdString();
        QDir().mkpath(path("Data/Markets"));
        ASSERT_TRUE(QFile::copy(stagedInstallation() + "/Data/Markets/Markets.vdm", path("Data/Markets/Markets.vdm")));
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_environment.insert("VENDREL_REGISTRY", path("registry.reg"));
    }

    // Starts the program with runtime and temporary folders of its own,
    // named after `who`: the programs of one installation must meet whatever
    // their environments. `inChild` runs in the new process before the
    // program does.
    void start(QProcess& program, const QString& who, const std::function<void()>& inChild = {})
    {
        for (const QString& folder : {who + "-runtime", who + "-tmp"}) {
            QDir().mkpath(path(folder));
            QFile::setPermissions(path(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QProcessEnvironment environment = m_environment;
        environment.insert("XDG_RUNTIME_DIR", path(who + "-runtime"));
        environment.insert("TMPDIR", path(who + "-tmp"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(root());
        if (inChild)
            program.setChildProcessModifier(inChild);
        program.start(path("vd"), {});
        ASSERT_TRUE(program.waitForStarted(120000));
    }

    // Whether a process other than this test holds the running marker of
    // the installation.
    bool markerHeld()
    {
        const int data = ::open(QFile::encodeName(path("Data")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool held = platform::shell::InstanceMarker::test(data, "VD_APP_RUNNING").kind
                          == platform::shell::MarkerState::HeldByAnother;
        ::close(data);
        return held;
    }

    // Kills the program when it still runs (a process id of 0 would be
    // this test's own process group).
    static void end(QProcess& program)
    {
        if (program.state() != QProcess::NotRunning && program.processId() > 0)
            ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        EXPECT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished(120000));
    }

    // The boxes the program showed, one a line, from its VD_MODAL_LOG.
    QString boxes() const
    {
        QFile log(path("boxes.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Runs the program with the window driver pressing `steps` (names as
    // VD_TEST_PRESS takes them), the boxes logged and answered from
    // `answers` (lines as VD_MODAL_ANSWERS takes them).
    void startDriven(QProcess& program, const QString& steps, const QString& answers,
                     const std::function<void()>& inChild = {})
    {
        QFile file(path("answers.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(answers.toUtf8());
        file.close();
        m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
        m_environment.insert("VD_MODAL_ANSWERS", path("answers.txt"));
        m_environment.insert("VD_TEST_PRESS", steps);
        m_environment.insert("LD_PRELOAD", WINDOW_DRIVER_PATH);
        start(program, "program", inChild);
    }

    QProcessEnvironment m_environment;
};
} // namespace

TEST_F(ProgramProcess, first_start_builds_the_folders_a_second_start_ends_at_once_and_kill_frees_the_marker)
{
    QProcess first;
    start(first, "first");
    QTRY_VERIFY_WITH_TIMEOUT(markerHeld(), 120000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path("Data/Watch Lists/NZX")).isDir(), 120000);
    EXPECT_TRUE(QFileInfo(path("Data/Help/TOTD/Excluded")).isDir());

    QProcess second;
    start(second, "second");
    EXPECT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    EXPECT_TRUE(first.waitForFinished(120000));
    // A helper process that the browser engine had just forked, and that has
    // not yet replaced itself with its own program, shares the marker's open
    // file until it does; on a busy machine that can take a moment after the
    // killed program is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!markerHeld(), 120000);
}

// Stored values the program cannot use do not stop its start: with the
// market set to a code of no listed market, a number and a yes/no setting
// that do not convert, and a schedule of never-run entries, the program
// comes up, tells the user once per refused value, and keeps running.
TEST_F(ProgramProcess, a_start_with_unusable_stored_values_reports_them_and_stays_up)
{
    m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
    {
        QProcess first; // writes the default settings
        start(first, "first");
        QTRY_VERIFY_WITH_TIMEOUT(markerHeld(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path("Data/Settings")).isDir(), 120000);
        ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
        EXPECT_TRUE(first.waitForFinished(120000));
        QTRY_VERIFY_WITH_TIMEOUT(!markerHeld(), 120000);
    }
    const QByteArray store = qgetenv("VENDREL_REGISTRY");
    qputenv("VENDREL_REGISTRY", path("registry.reg").toUtf8());
    const QString settings = vd::modSettings::settingsKeyPath();
    const auto storeText = [](const QString& key, const QString& name, const QString& text) {
        vd::modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, key, name, text, 1);
    };
    storeText(settings + "\\UserSettings\\General", "Market", "ZZZ");
    storeText(settings + "\\UserSettings\\General", "ShowTOTD", "maybe");
    storeText(settings + "\\Portfolio", "DefaultBkrFeeDollar", "x");
    qputenv("VENDREL_REGISTRY", store);
    vd::ScheduleRecord never{QString("Nightly").leftJustified(25), 0, QString("Day(s)").leftJustified(9), 1};
    QFile schedule(path("Data/Settings/Schedule.vd_"));
    ASSERT_TRUE(schedule.open(QIODevice::WriteOnly));
    schedule.write(vd::encodeScheduleRecord(never).repeated(2000));
    schedule.close();
    QFile::remove(path("boxes.log"));

    QProcess program;
    start(program, "program");
    QTRY_VERIFY_WITH_TIMEOUT(markerHeld(), 120000);
    const auto boxes = [this] {
        QFile log(path("boxes.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(boxes().count("Refused Setting") == 3, 120000);
    // The start goes on with the market used instead, past the schedule, up
    // to the portfolios it makes in that market's folder.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path("Data/Portfolio Data/ASX/Portfolio.vdt")), 120000);
    EXPECT_EQ(program.state(), QProcess::Running);
    const QString shown = boxes();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\"ZZZ\"") && shown.contains("\"ASX\" is used instead")) << shown.toStdString();
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    EXPECT_TRUE(program.waitForFinished(120000));
}

// While a launcher holds its marker (it applies patches), the program does
// not start: it says why, leaves its own marker free and builds nothing.
// Once the launcher is gone it starts.
TEST_F(ProgramProcess, a_start_while_the_launcher_applies_patches_is_refused_with_the_reason)
{
    m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
    QDir().mkpath(path("Data"));
    const int data = ::open(QFile::encodeName(path("Data")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(platform::shell::InstanceMarker::acquire(data, "VD_LAUNCHER_RUNNING").kind,
              platform::shell::MarkerState::HeldHere);
    QProcess program;
    start(program, "program");
    EXPECT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    QFile log(path("boxes.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString shown = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(shown.contains("Vendrel is being updated and cannot start until the update is finished"))
        << shown.toStdString();
    EXPECT_FALSE(markerHeld());
    EXPECT_FALSE(QFileInfo::exists(path("Data/Settings")));

    platform::shell::InstanceMarker::release("VD_LAUNCHER_RUNNING");
    ::close(data);
    start(program, "program");
    QTRY_VERIFY_WITH_TIMEOUT(markerHeld(), 120000);
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    EXPECT_TRUE(program.waitForFinished(120000));
}

namespace {
// The steps of a user who opens the backup wizard from the modules menu.
const QString kOpenBackupWizard = "lblModules;lstMenu=Backup Wizard;";
constexpr uid_t kOtherUser = 65534;

// Mounts `folder` over itself read-only, in the calling process's own
// mount namespace; only system calls, so that a new process may run it
// before its program.
bool mountReadOnly(const char* folder)
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount(folder, folder, nullptr, MS_BIND, nullptr) == 0
           && ::mount(nullptr, folder, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Whether a process may mount a folder read-only here.
bool mayMountReadOnly(const char* folder)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(mountReadOnly(folder) ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

// A user restores price data from an archive that the program may read but
// not write: another user's 0644 file, a file on a read-only mount, a 0444
// file. Through the program's own windows (the modules menu, the backup
// wizard's restore button, the archive chosen, every row marked, applied and
// confirmed) the file is restored and the program starts again on it, with
// no fatal error.
TEST_F(ProgramProcess, a_restore_from_an_archive_the_program_may_only_read_restores_and_starts_again)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "taking the right to write away needs a process that may change its user or its mounts";
    QDir().mkpath(path("out"));
    const QString archive = path("out/prices.zip");
    ASSERT_EQ(QProcess::execute("python3", {"-c",
                                            "import sys,zipfile\n"
                                            "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                            "z.writestr('_ZQA.vdd','restored')\n",
                                            archive}),
              0);
    const QByteArray outFolder = QFile::encodeName(path("out"));
    const QByteArray archiveFile = QFile::encodeName(archive);
    const QProcessEnvironment environment = m_environment;
    const struct {
        const char* what;
        std::function<bool()> possible; // in this test process
        std::function<void()> prepare;  // in this test process, before the start
        std::function<void()> inChild;  // in the program's process, before it runs
    } cases[] = {
        {"another user's file", [] { return true; },
         [&] {
             // The installation and a home become the other user's, the archive stays the test's.
             for (const char* folder : {"home", "program-runtime", "program-tmp"})
                 QDir().mkpath(path(folder));
             giveTo(kOtherUser);
             ::lchown(archiveFile.constData(), 0, 0);
             ::chmod(archiveFile.constData(), 0644);
             ::chmod(QFile::encodeName(root()).constData(), 0755);
             for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
                 m_environment.insert(variable, path("home"));
         },
         [] {
             if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                 ::_exit(126);
         }},
        {"a read-only file system", [&] { return mayMountReadOnly(outFolder.constData()); }, [] {},
         [&] {
             if (!mountReadOnly(outFolder.constData()))
                 ::_exit(126);
         }},
        {"a 0444 file", [] { return true; }, [&] { ::chmod(archiveFile.constData(), 0444); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.possible()) {
            std::cout << "[ SKIPPED  ] " << c.what << ": this process may not mount a folder read-only\n";
            continue;
        }
        writeFile("Data/Price Data/ASX/_ZQA.vdd", "current");
        QFile::remove(path("boxes.log"));
        c.prepare();
        QProcess program;
        startDriven(program, kOpenBackupWizard + "lblRestore;lblSelectAll;lblOK",
                    "open file dialog\tSelect archive:\t" + archive + "\nmessage box\tRestore Confirmation\t6\n",
                    c.inChild);
        // Restored, told so, and started again: the boxes of the first
        // start show once more after the restart's; or the program ended.
        const auto startedAgain = [&] {
            const QString shown = boxes();
            const qsizetype restart = shown.indexOf("\tRestart Required\t");
            return restart >= 0 && shown.indexOf(shown.left(shown.indexOf("open file dialog")), restart) > restart;
        };
        QTRY_VERIFY_WITH_TIMEOUT(startedAgain() || program.state() == QProcess::NotRunning, 120000);
        EXPECT_EQ(readFile("Data/Price Data/ASX/_ZQA.vdd"), "restored");
        EXPECT_EQ(program.state(), QProcess::Running);
        const QString shown = boxes();
        EXPECT_FALSE(shown.contains("Fatal Program Error") || shown.contains("Restore Error")) << shown.toStdString();
        end(program);
        QTRY_VERIFY_WITH_TIMEOUT(!markerHeld(), 120000);
        giveTo(0);
        ::chmod(archiveFile.constData(), 0644);
        m_environment = environment;
    }
}

// A user backs up price data and chooses as the archive's name an existing
// folder: one box names it and the cause, the folder and what it holds stay,
// the save dialog comes again (cancelled here), and the program goes on.
TEST_F(ProgramProcess, a_backup_onto_a_folder_name_is_refused_in_one_box_and_the_program_goes_on)
{
    writeFile("Data/Price Data/ASX/_ZQA.vdd", "prices");
    writeFile("out/Backup.zip/keep.txt", "kept");
    QProcess program;
    startDriven(program, kOpenBackupWizard + "lblBackupPriceData",
                "save file dialog\tChoose archive location:\t" + path("out/Backup.zip") + "\n");
    // The save dialog is asked for a second time after the box; or the program ended.
    QTRY_VERIFY_WITH_TIMEOUT(boxes().count("save file dialog") == 2 || program.state() == QProcess::NotRunning, 120000);
    EXPECT_EQ(program.state(), QProcess::Running);
    const QString shown = boxes();
    EXPECT_TRUE(shown.contains("message box\tBackup Error\tThe archive cannot be saved as " + path("out/Backup.zip")
                               + ": Is a directory.\n"))
        << shown.toStdString();
    EXPECT_EQ(shown.count("\tBackup Error\t"), 1) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Fatal Program Error"));
    EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Backup.zip"});
    EXPECT_EQ(readFile("out/Backup.zip/keep.txt"), "kept");
    end(program);
}
