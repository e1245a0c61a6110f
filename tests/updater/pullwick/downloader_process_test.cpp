// The staged downloader as the user runs it, against a real HTTP server on
// the loopback interface: the run that showed the selection window ends
// cleanly, a failed list download never shows the list of an earlier run,
// a server that never answers ends the run after the transfer timeout, a
// run ended by a signal leaves no partial download behind, a patch that
// cannot be downloaded or stored is said and keeps the later ones back, a
// full disk is told as its place and the system's reason, and a run killed
// at any file step leaves no patch series with a gap.
// The window driver presses "Download Selected" for the user.
#include "tests/support/local_http_server.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/child_mounts.h"
#include "tests/updater/launcher_fixture.h"
#include "updater/guarded_files.h"
#include "updater/update_registry.h"
#include "updater/vendrel/UpdateInstruction.h"
#include "updater/vendrel/modMain.h"
#include "vd/core/modRegistry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>

#include <csignal>

#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString kRestart = "message box\tProgram restart required\tIn order for these updates to take effect you must "
                         "restart Vendrel. Please close the program and reload it.";
const QString kListError = "message box\tUpdate List Error\tUnable to obtain the update list, or no updates exist. "
                           "Please contact technical support for more information.";

class DownloaderProcess : public LauncherInstallation {
protected:
    void SetUp() override
    {
        LauncherInstallation::SetUp();
        ASSERT_TRUE(served.isValid());
        ASSERT_TRUE(QFile::link(stagedInstallation() + "/Dravent.so", path("Dravent.so")));
        installStagedProgram("pullwick");
    }
    void serve(const QString& name, const QByteArray& contents)
    {
        QFile file(served.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    void startServer()
    {
        m_server = std::make_unique<LocalHttpServer>(served.path());
        ASSERT_TRUE(m_server->isRunning()) << "python3's http.server did not start";
        m_baseUrl = m_server->url(QString());
    }
    // Runs the downloader to its end (at most 60 seconds); the driver
    // presses "Download Selected" once the selection window shows.
    // `inChild` runs in the new process before the downloader does.
    void run(const QProcessEnvironment& extra = {}, const std::function<void()>& inChild = {})
    {
        QProcessEnvironment environment = programEnvironment(QProcessEnvironment::systemEnvironment());
        environment.insert("PULLWICK_UPDATE_URL", m_baseUrl);
        environment.insert("LD_PRELOAD", WINDOW_DRIVER_PATH);
        environment.insert("VD_TEST_PRESS", "btnDownload");
        environment.insert(extra);
        QFile::remove(path("boxes.txt"));
        QProcess process;
        process.setProcessEnvironment(environment);
        if (inChild)
            process.setChildProcessModifier(inChild);
        QElapsedTimer clock;
        clock.start();
        process.start(path("pullwick"), {});
        finished = process.waitForFinished(60000);
        seconds = clock.elapsed() / 1000.0;
        if (!finished)
            process.kill();
        crashed = process.exitStatus() == QProcess::CrashExit;
        exitCode = process.exitCode();
    }
    // The environment has no route out: the downloader says so and ends.
    bool offline() const
    {
        return !boxes().isEmpty() && boxes()[0].contains("\tNo Connection Detected\t");
    }
    QStringList storedPatches() const { return QDir(path("Data/Update")).entryList(QDir::Files); }
    // The starts of the stand-in main program once `expected` have been
    // written (at most 30 seconds): each start writes its line whenever it
    // gets to it, so the test waits for every start it made before the
    // next case removes the record; a line written late would count for
    // that case and hide a launcher that started nothing.
    int mainProgramStartsOnce(int expected) const
    {
        // Whether the wait ended in time or not, the count tells.
        [[maybe_unused]] const bool reached =
            QTest::qWaitFor([&] { return mainProgramStarts().size() >= expected; }, 30000);
        return static_cast<int>(mainProgramStarts().size());
    }
    // What the launcher left for a failure's report: the update folders,
    // the download marks and the revision.
    std::string launcherLeftovers() const
    {
        QStringList found;
        for (const char* folder : {"Data/Update", "Data/Update/Temp", "Data/Update/Undo"})
            found << QString(folder) + ": " + QDir(path(folder)).entryList(QDir::Files | QDir::Hidden).join(", ");
        for (const char* name : {"_C_1", "_C_2", "_P_1", "_P_2", "_P_3"})
            found << QString(name) + ".pmu mark: " + mark(QString(name) + ".pmu");
        found << "Revision_P: " + revision("Revision_P");
        return found.join("; ").toStdString();
    }
    // The environment of a run killed before its file step `killAt` in the
    // installation, which logs its steps to stepLog(); its transfers keep
    // their files in a folder of the test.
    QProcessEnvironment killingEnvironment(int killAt) const
    {
        QProcessEnvironment environment;
        environment.insert("LD_PRELOAD", QString(WINDOW_DRIVER_PATH) + ":" + FILE_STEP_KILLER_PATH);
        environment.insert("VD_STEP_ROOT", root());
        environment.insert("VD_KILL_AT_STEP", QString::number(killAt));
        environment.insert("VD_STEP_LOG", stepLog());
        environment.insert("TMPDIR", m_transfers.path());
        return environment;
    }
    // Runs with the transfers' files kept in a folder of the test, and the
    // files they left there.
    void runKeepingTransfers()
    {
        QProcessEnvironment environment;
        environment.insert("TMPDIR", m_transfers.path());
        run(environment);
    }
    QStringList transferFiles() const { return QDir(m_transfers.path()).entryList({"Dravent*"}, QDir::Files); }
    QString transfersFolder() const { return m_transfers.path(); }
    QString stepLog() const { return m_transfers.filePath("steps.log"); }
    QStringList loggedSteps() const
    {
        QFile logged(stepLog());
        return logged.open(QIODevice::ReadOnly) ? QString::fromUtf8(logged.readAll()).split('\n', Qt::SkipEmptyParts)
                                                : QStringList();
    }
    // Empties the update folders, the folder the patches write to and the
    // registry marks and revisions the patches `names` brought.
    void forgetPatches(const QStringList& names) const
    {
        QDir(path("Data/Update")).removeRecursively();
        QDir().mkpath(path("Data/Update/Temp"));
        QDir(path("Docs")).removeRecursively();
        for (const QString& name : names)
            vd::modRegistry::RegistryDeleteValue(platform::registry::HKEY_LOCAL_MACHINE, updater::kDownloadMarksKey,
                                                 name + ".pmu");
        vd::modRegistry::RegistryDeleteValue(platform::registry::HKEY_LOCAL_MACHINE, updater::kVendrelKey,
                                             "Revision_P");
        QFile::remove(path("vd-started.txt"));
        QFile::remove(stepLog());
    }
    // Serves the patch `name`, which writes "Docs/<name>.txt", as `fileName`
    // ("<name>.html" when not given).
    void servePatch(const QString& name, QString fileName = {})
    {
        if (fileName.isEmpty())
            fileName = name + ".html";
        ASSERT_TRUE(buildPatch(served.filePath(fileName),
                               std::vector<PatchStep>{{vendrel::command::CopyNew, name + ".txt", "Docs\\"}},
                               {{name + ".txt", name.toUtf8()}}));
    }

    QTemporaryDir served;
    QString m_baseUrl;
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    double seconds = 0;

private:
    std::unique_ptr<LocalHttpServer> m_server;
    QTemporaryDir m_transfers;
};

} // namespace

TEST_F(DownloaderProcess, a_run_that_showed_the_selection_window_ends_with_exit_status_0)
{
    serve("updates.php", "Program(|)_P_1.html(|)Fix one(|)<p>one</p>\r\n");
    serve("_P_1.html", "patch one");
    startServer();
    run();
    if (offline())
        GTEST_SKIP() << "the downloader finds no network connection here";
    ASSERT_TRUE(finished);
    EXPECT_FALSE(crashed);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(boxes(), QStringList{kRestart});
    EXPECT_EQ(storedPatches(), QStringList{"_P_1.pmu"});
    EXPECT_EQ(mark("_P_1.pmu"), "DOWNLOADED");
}

TEST_F(DownloaderProcess, a_failed_list_download_ends_with_the_list_error_and_never_shows_the_previous_list)
{
    serve("updates.php", "Extras(|)_S_1.html(|)Offered before(|)\r\n");
    startServer();
    run(); // the selection window shows the list; nothing is chosen
    if (offline())
        GTEST_SKIP() << "the downloader finds no network connection here";
    ASSERT_TRUE(QFile::exists(path("Data/Update/Temp/Updates.pml")));

    QFile::remove(served.filePath("updates.php")); // the server now fails the list request
    run();
    ASSERT_TRUE(finished);
    EXPECT_FALSE(crashed);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(boxes(), QStringList{kListError});
    EXPECT_FALSE(QFile::exists(path("Data/Update/Temp/Updates.pml")));
}

TEST_F(DownloaderProcess, a_server_that_never_answers_ends_the_run_after_the_transfer_timeout)
{
    // The kernel accepts the connections; nobody ever reads or answers them.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    m_baseUrl = QString("http://127.0.0.1:%1/").arg(silent.serverPort());
    setRegistryText(updater::kDownloadMarksKey, "_P_1.pmu", "DOWNLOADED");
    QProcessEnvironment timeout;
    timeout.insert("DRAVENT_TRANSFER_TIMEOUT", "2");
    run(timeout);
    if (offline())
        GTEST_SKIP() << "the downloader finds no network connection here";
    ASSERT_TRUE(finished);
    EXPECT_FALSE(crashed);
    EXPECT_EQ(exitCode, 0);
    // The toolkit's transfer timeout runs on a coarse timer, which may fire
    // up to 5% early.
    EXPECT_GE(seconds, 2.0 * 0.95);
    EXPECT_LT(seconds, 20.0);
    EXPECT_EQ(boxes(), QStringList{kListError});
    EXPECT_EQ(storedPatches(), QStringList());
    EXPECT_FALSE(QFile::exists(path("Data/Update/Temp/Updates.pml")));
    EXPECT_EQ(mark("_P_1.pmu"), "DOWNLOADED");
}

// The first patch of a series is not on the server: the second, whichever
// ends first, is not stored either, nor marked, so that both are offered
// again; each gets one box, and no downloaded file is left behind.
TEST_F(DownloaderProcess, a_patch_that_cannot_be_downloaded_keeps_the_later_ones_from_being_stored)
{
    for (const bool missingIsLate : {false, true}) {
        SCOPED_TRACE(missingIsLate ? "the missing patch answers last" : "the missing patch answers first");
        const QString missing = missingIsLate ? "_P_1.late.html" : "_P_1.html";
        servePatch("_P_2", missingIsLate ? "_P_2.html" : "_P_2.late.html");
        serve("updates.php", QString("Program(|)%1(|)One(|)\r\nProgram(|)%2(|)Two(|)\r\n")
                                 .arg(missing, missingIsLate ? "_P_2.html" : "_P_2.late.html")
                                 .toUtf8());
        startServer();
        runKeepingTransfers();
        if (offline())
            GTEST_SKIP() << "the downloader finds no network connection here";
        ASSERT_TRUE(finished);
        EXPECT_EQ(boxes(), (QStringList{"message box\tDownload Error\tThere was an error downloading one of the "
                                        "patches, make sure you are connected to the internet or go to the Vendrel "
                                        "web site to get more information.",
                                        "message box\tDownload Error\tThe update _P_2.pmu was not stored, because an "
                                        "update before it could not be stored; it will be offered again."}));
        EXPECT_EQ(storedPatches(), QStringList());
        EXPECT_EQ(mark("_P_1.pmu"), "<missing>");
        EXPECT_EQ(mark("_P_2.pmu"), "<missing>");
        EXPECT_EQ(transferFiles(), QStringList());
    }
}

// A folder stands where the patch is to be stored: one box names the place
// and the cause, nothing is marked, and the downloaded file goes.
TEST_F(DownloaderProcess, a_patch_that_cannot_be_stored_is_said_with_its_place_and_cause_and_left_unmarked)
{
    servePatch("_P_1");
    serve("updates.php", "Program(|)_P_1.html(|)One(|)\r\n");
    startServer();
    ASSERT_TRUE(QDir().mkpath(path("Data/Update/_P_1.pmu/held")));
    runKeepingTransfers();
    if (offline())
        GTEST_SKIP() << "the downloader finds no network connection here";
    ASSERT_TRUE(finished);
    EXPECT_EQ(boxes(), QStringList{"message box\tDownload Error\tThe update _P_1.pmu was downloaded but could not be "
                                   "stored as " + path("Data/Update/_P_1.pmu") + ": a folder or a link stands at that "
                                   "name. It will be offered again."});
    EXPECT_TRUE(QFileInfo::exists(path("Data/Update/_P_1.pmu/held")));
    EXPECT_EQ(mark("_P_1.pmu"), "<missing>");
    EXPECT_EQ(transferFiles(), QStringList());
}

// A full disk wherever the downloader writes: the transfers' temporary
// folder (full before the list, or with room for the list but not for the
// patch), the update folder, and the work folder below it. Each is one box
// that names the place and the system's reason, never the connection; no
// patch is stored or marked, and nothing of the failed step is left in a
// temporary folder the test can see (the full file system goes with the
// downloader's mount namespace).
TEST_F(DownloaderProcess, a_full_disk_is_told_as_its_place_and_no_space_never_as_the_connection)
{
    serve("_P_1.html", QByteArray(512 * 1024, 'x'));
    serve("updates.php", "Program(|)_P_1.html(|)One(|)\r\n");
    startServer();
    const QString noSpace = ": No space left on device.";
    const QByteArray transfers = QFile::encodeName(transfersFolder());
    const QByteArray update = QFile::encodeName(path("Data/Update"));
    const QByteArray work = QFile::encodeName(path("Data/Update/Temp"));
    const struct {
        const char* place;
        std::function<bool()> mount; // in the downloader's own namespace
        QString told;
    } rows[] = {
        {"the temporary folder, full", [&] { return child_mounts::mountFull(transfers.constData()); },
         "message box\tUpdate List Error\tThe update list could not be downloaded. The download cannot be written "
         "into the temporary folder " + transfersFolder() + noSpace},
        {"the temporary folder, too small for the patch",
         [&] { return ::mount("tmpfs", transfers.constData(), "tmpfs", 0, "mode=0700,size=64k") == 0; },
         "message box\tDownload Error\tThe update _P_1.pmu could not be downloaded. The download cannot be written "
         "into the temporary folder " + transfersFolder() + noSpace + " It will be offered again."},
        {"the update folder",
         [&] {
             return child_mounts::mountFull(update.constData())
                    && ::mount("tmpfs", work.constData(), "tmpfs", 0, "mode=0755,size=1m") == 0;
         },
         "message box\tDownload Error\tThe update _P_1.pmu was downloaded but could not be stored as "
             + path("Data/Update/_P_1.pmu") + noSpace + " It will be offered again."},
        {"the work folder", [&] { return child_mounts::mountFull(work.constData()); },
         "message box\tUpdate List Error\tThe update list could not be stored as "
             + path("Data/Update/Temp/Updates.pml") + noSpace},
    };
    if (!child_mounts::mayMount(child_mounts::mountFull, work.constData()))
        GTEST_SKIP() << "this process may not mount a file system";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.place);
        forgetPatches({"_P_1"});
        QProcessEnvironment environment;
        environment.insert("TMPDIR", transfersFolder());
        run(environment, [&row] {
            if (!child_mounts::ownNamespace() || !row.mount())
                ::_exit(126);
        });
        if (offline())
            GTEST_SKIP() << "the downloader finds no network connection here";
        ASSERT_TRUE(finished);
        EXPECT_FALSE(crashed);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(boxes().join('\n').toStdString(), row.told.toStdString());
        EXPECT_FALSE(boxes().join('\n').contains("connect")) << boxes().join('\n').toStdString();
        EXPECT_EQ(storedPatches(), QStringList());
        EXPECT_EQ(mark("_P_1.pmu"), "<missing>");
        EXPECT_EQ(transferFiles().join(' ').toStdString(), "");
    }
}

// The list download has begun (its partial file exists) when the signal
// comes; the program ends with status 0 within 10 seconds, says what it had
// not done, and its partial file goes with it.
TEST_F(DownloaderProcess, a_run_ended_by_a_signal_removes_its_partial_download)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QTemporaryDir temporary;
        ASSERT_TRUE(temporary.isValid());
        const auto partialFiles = [&] { return QDir(temporary.path()).entryList({"Dravent*"}, QDir::Files); };
        QProcessEnvironment environment = programEnvironment(QProcessEnvironment::systemEnvironment());
        environment.insert("PULLWICK_UPDATE_URL", QString("http://127.0.0.1:%1/").arg(silent.serverPort()));
        environment.insert("TMPDIR", temporary.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(path("pullwick"), {});
        ASSERT_TRUE(process.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (partialFiles().isEmpty() && process.state() == QProcess::Running && clock.elapsed() < 20000)
            QThread::msleep(10);
        if (process.state() != QProcess::Running && offline())
            GTEST_SKIP() << "the downloader finds no network connection here";
        ASSERT_EQ(partialFiles().size(), 1);

        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(partialFiles().join(u' ').toStdString(), "");
        EXPECT_TRUE(process.readAllStandardError().contains("the update list was not downloaded"));
    }
}

// The downloader killed before each of the file steps of a run that stores
// two patches (every create, rename, removal and flush in the installation,
// the registry's included). The launcher started next applies only whole
// patches, so the program starts after at most one box; the downloader's
// next run removes what the kill left under a temporary name and stores
// what was not stored.
TEST_F(DownloaderProcess, killed_at_each_file_step_of_a_download_it_leaves_nothing_that_keeps_the_program_from_starting)
{
    for (const char* name : {"_C_1", "_C_2"})
        servePatch(name);
    serve("updates.php", "A(|)_C_1.html(|)One(|)\r\nA(|)_C_2.html(|)Two(|)\r\n");
    startServer();
    const auto temporaryNames = [this] {
        QStringList found;
        for (const char* folder : {"Data/Update", "Data/Update/Temp"})
            for (const QString& name : QDir(path(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System))
                if (updater::isTemporaryName(name))
                    found << QString(folder) + "/" + name;
        return found;
    };

    // Killed before step 1, 2, ... until a run gets through all its steps.
    int killAt = 1;
    for (bool killed = true; killed; ++killAt) {
        forgetPatches({"_C_1", "_C_2"});
        run(killingEnvironment(killAt));
        if (killAt == 1 && offline())
            GTEST_SKIP() << "the downloader finds no network connection here";
        ASSERT_TRUE(finished);
        killed = crashed;
        const QStringList steps = loggedSteps();
        SCOPED_TRACE(testing::Message() << "killed before step " << killAt << ": "
                                        << (killed ? steps.value(killAt - 1).toStdString() : "ran through"));
        if (!killed) {
            EXPECT_EQ(boxes(), QStringList{kRestart});
        }
        ASSERT_LT(killAt, 200) << "a run takes far fewer file steps";

        // The first start applies what was stored and ends with its box,
        // or starts the program when nothing was; the second starts it.
        const bool storedAny = !QDir(path("Data/Update")).entryList({"*.pmu"}, QDir::Files).isEmpty();
        const std::string left = launcherLeftovers();
        for (int start = 1; start <= 2; ++start) {
            ModalScript script;
            if (start == 1 && storedAny)
                script.answerMessageBox(1);
            vendrel::modMain::StartLauncher();
            script.verify();
        }
        const int starts = storedAny ? 1 : 2;
        EXPECT_EQ(mainProgramStartsOnce(starts), starts) << "left by the kill: " << left;

        // The next run removes what the kill left under a temporary name.
        if (!temporaryNames().isEmpty()) {
            run();
            ASSERT_TRUE(finished);
            EXPECT_FALSE(crashed);
            EXPECT_EQ(temporaryNames(), QStringList());
        }
    }
    EXPECT_GE(killAt, 8) << "the run took fewer file steps than it stores files";
}

// A download of two, and of three, patches of the program series, killed
// before each file step of the run (the earlier patches are served late, so
// that the last one arrives first). After each kill the launcher, started
// twice, starts the program after at most one box at each start: the
// patches were stored in their order, so a kill never leaves a later patch
// without an earlier one, and whatever was stored is applied.
TEST_F(DownloaderProcess, a_download_of_a_series_killed_at_each_file_step_never_leaves_a_gap_that_holds_the_program)
{
    startServer();
    for (const int count : {2, 3}) {
        QStringList names;
        QStringList lines;
        for (int revision = 1; revision <= count; ++revision) {
            names << QString("_P_%1").arg(revision);
            const QString fileName = names.last() + (revision < count ? ".late.html" : ".html");
            servePatch(names.last(), fileName);
            lines << QString("Program(|)%1(|)Fix %2(|)").arg(fileName).arg(revision);
        }
        serve("updates.php", lines.join("\r\n").toUtf8() + "\r\n");
        // The steps before the first patch's (the list and the page) are
        // swept by the test above.
        forgetPatches(names);
        run(killingEnvironment(0));
        if (offline())
            GTEST_SKIP() << "the downloader finds no network connection here";
        const QStringList allSteps = loggedSteps();
        const auto firstPatchStep = std::find_if(allSteps.begin(), allSteps.end(),
                                                 [](const QString& step) { return step.contains("Data/Update/_P_"); });
        ASSERT_NE(firstPatchStep, allSteps.end()) << allSteps.join("\n").toStdString();
        int killAt = static_cast<int>(firstPatchStep - allSteps.begin()) + 1;
        for (bool killed = true; killed; ++killAt) {
            forgetPatches(names);
            run(killingEnvironment(killAt));
            ASSERT_TRUE(finished);
            killed = crashed;
            SCOPED_TRACE(testing::Message() << count << " patches, killed before step " << killAt << ": "
                                            << (killed ? loggedSteps().value(killAt - 1).toStdString()
                                                       : "ran through"));
            ASSERT_LT(killAt, 300) << "a run takes far fewer file steps";
            // The first start applies what was stored and ends with its
            // box, or starts the program when nothing was; the second
            // starts it.
            const QStringList stored = QDir(path("Data/Update")).entryList({"*.pmu"}, QDir::Files);
            const std::string left = launcherLeftovers();
            QStringList told;
            for (int start = 1; start <= 2; ++start) {
                QFile::remove(path("boxes.txt"));
                const int status = runLauncherProcess();
                EXPECT_EQ(status, 0);
                EXPECT_LE(boxes().size(), 1) << boxes().join("\n").toStdString();
                told << QString("start %1 ended with %2, boxes: %3").arg(start).arg(status).arg(boxes().join(" | "));
            }
            const int starts = stored.isEmpty() ? 2 : 1;
            EXPECT_EQ(mainProgramStartsOnce(starts), starts)
                << "left by the kill: " << left << "\n" << told.join("\n").toStdString();
            EXPECT_EQ(QDir(path("Data/Update")).entryList({"*.pmu"}, QDir::Files), QStringList())
                << "stored: " << stored.join(", ").toStdString();
            EXPECT_EQ(revision("Revision_P"), stored.isEmpty() ? "<missing>" : QString::number(stored.size()));
        }
        EXPECT_GE(killAt, 4 * count) << "the run took fewer file steps than it stores files";
    }
}
