// The downloader against a real HTTP server on the loopback interface: the
// list, the user's choice, the patches stored and marked, the run's end;
// and, end to end, the launcher applying what was fetched.
#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/frmSelect.h"
#include "updater/pullwick/frmStatus.h"
#include "updater/pullwick/modDownloadUpdates.h"
#include "updater/vendrel/UpdateInstruction.h"
#include "updater/vendrel/modMain.h"

#include "platform/grid/grid.h"
#include "tests/support/local_http_server.h"
#include "tests/support/modal_script.h"
#include "tests/updater/launcher_fixture.h"
#include "updater/update_registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace pullwick;

// Runs the downloader inside the test's own process, against a launcher installation made for the
// test and a local HTTP server that serves the folder `served`. A test fills that folder, starts
// the server, queues answers in a ModalScript and calls run(); the results are then read from the
// boxes, the stored files and the registry marks. The state behind downloader() and the
// environment variables belong to the whole process, so SetUp() and TearDown() both reset the
// downloader and the address is put back at the end.
class DownloaderRun : public LauncherInstallation {
protected:
    void SetUp() override
    {
        LauncherInstallation::SetUp();
        ASSERT_TRUE(QFile::link(stagedInstallation() + "/Dravent.so", path("Dravent.so")));
        ASSERT_TRUE(served.isValid());
        // Taken before startServer() or a test overwrites the variable, so that TearDown() can put
        // the caller's value back.
        m_previousUrl = qgetenv("PULLWICK_UPDATE_URL");
        resetDownloader();
        // Set after resetDownloader(), so that the reset cannot undo it. With this replacement the
        // tests do not depend on the machine having a network connection.
        downloader().ConnectionTest = [] { return true; };
    }
    void TearDown() override
    {
        // The downloader's state goes before the server it talks to, and the installation goes
        // last, after everything that uses it.
        resetDownloader();
        m_server.reset();
        // A null value means the variable was not set at all, which differs from set but empty;
        // only the former is unset again.
        if (m_previousUrl.isNull())
            qunsetenv("PULLWICK_UPDATE_URL");
        else
            qputenv("PULLWICK_UPDATE_URL", m_previousUrl);
        LauncherInstallation::TearDown();
    }

    // Puts a file where the server finds it, replacing one of the same name, so a test may change
    // what is offered while the server runs. The file is closed, and so written out, on return. A
    // failed ASSERT here leaves only this helper, not the test.
    void serve(const QString& name, const QByteArray& contents)
    {
        QFile file(served.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // Overwrites PULLWICK_UPDATE_URL, so a test that wants another address sets it after this
    // call. Calling it again replaces the server.
    void startServer()
    {
        m_server = std::make_unique<LocalHttpServer>(served.path());
        ASSERT_TRUE(m_server->isRunning()) << "python3's http.server did not start";
        qputenv("PULLWICK_UPDATE_URL", m_server->url(QString()).toUtf8());
    }
    // Runs the downloader; `choose` acts in the selection window once it is
    // shown (then "Download Selected" is pressed). Returns when the run ends.
    void run(std::function<void(frmSelect&)> choose = {})
    {
        start(std::move(choose));
        // The wait runs the event loop, which the downloads in this process need to make progress.
        // It is an EXPECT, so that after 30 seconds without an end the test still goes on to
        // report the boxes and files it finds.
        EXPECT_TRUE(QTest::qWaitFor([] { return programEnded(); }, 30000));
    }
    // The same, returning once the patch downloads have started.
    void start(std::function<void(frmSelect&)> choose = {})
    {
        // The timer is started before Main() and lives only as long as this call, so it can act
        // only while Main() itself runs an event loop. Without it nobody would answer the
        // selection window.
        QTimer chooser;
        chooser.setInterval(20);
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            // Select is tested first, so that selectForm() is not asked for before the downloader
            // has a selection window.
            if (!downloader().Select || !selectForm().isVisible())
                return;
            // Stopped before the choice and the click, so that an event loop run inside either
            // cannot make the choice a second time.
            chooser.stop();
            if (choose)
                choose(selectForm());
            selectForm().btnDownload->click();
        });
        chooser.start();
        modDownloadUpdates::Main();
    }
    QStringList offeredTitles() const
    {
        QStringList titles;
        // Counting starts at 1 because element 0 is no offered update. With no elements at all the
        // loop does not run and the list is empty.
        for (std::size_t i = 1; i < downloader().Entries.size(); ++i)
            titles << downloader().Entries[i].Title;
        return titles;
    }
    // Lists files only, so the Temp folder does not appear, and sorts them by name, so the order
    // says nothing about which patch arrived first. There is no name filter: a leftover such as
    // "_P_6.pmu.copying" would show up and fail a comparison.
    QStringList storedPatches() const { return QDir(path("Data/Update")).entryList(QDir::Files); }
    // Joins title and text of each box in the order shown. Comparing the whole list therefore
    // checks the wording, the order and the number of boxes at once.
    static QStringList texts(const ModalScript& script)
    {
        QStringList shown;
        for (const auto& record : script.shown())
            shown << record.title + ": " + record.text;
        return shown;
    }

    QTemporaryDir served;

private:
    std::unique_ptr<LocalHttpServer> m_server;
    QByteArray m_previousUrl;
};

namespace {
// Written as texts() joins a box: title, colon, space, text.
const QString kRestart = "Program restart required: In order for these updates to take effect you must restart "
                         "Vendrel. Please close the program and reload it.";
const QString kDownloadError = "Download Error: There was an error downloading one of the patches, make sure you are "
                               "connected to the internet or go to the Vendrel web site to get more information.";
} // namespace

// The four lines cover the ways a patch can stand in the list: _P_1 starts out chosen, _S_2 is
// chosen by the click on row 2, _S_3 stays unchosen, and _P_0 is not offered because it is already
// marked. So three titles are offered and two patches stored.
TEST_F(DownloaderRun, stores_and_marks_the_chosen_patches_and_asks_for_a_restart_once_after_the_last)
{
    serve("updates.php", "Program(|)_P_1.html(|)Fix one(|)<p>one</p>\r\n"
                         "Program(|)_S_2.html(|)Suggested two(|)<p>two</p>\r\n"
                         "Extras(|)_S_3.html(|)Not chosen(|)<p>three</p>\r\n"
                         "Extras(|)_P_0.html(|)Downloaded before(|)\r\n");
    serve("_P_1.html", "patch one");
    // 300000 bytes against the 9 of _P_1, so the two downloads differ widely in length; the single
    // restart box has to wait for both.
    serve("_S_2.html", QByteArray(300000, 'x'));
    serve("_S_3.html", "patch three");
    setRegistryText(updater::kDownloadMarksKey, "_P_0.pmu", "DOWNLOADED");
    startServer();
    ModalScript script;
    script.answerMessageBox(1);
    run([](frmSelect& select) { select.lstUpdates_Click(2, 1); });
    EXPECT_EQ(offeredTitles(), (QStringList{"Fix one", "Suggested two", "Not chosen"}));
    EXPECT_EQ(texts(script), QStringList{kRestart});
    EXPECT_EQ(storedPatches(), (QStringList{"_P_1.pmu", "_S_2.pmu"}));
    EXPECT_EQ(readFile("Data/Update/_P_1.pmu"), "patch one");
    EXPECT_EQ(mark("_P_1.pmu"), "DOWNLOADED");
    EXPECT_EQ(mark("_S_2.pmu"), "DOWNLOADED");
    EXPECT_EQ(mark("_S_3.pmu"), "<missing>");
    // The first 9 characters are the 7 of "Program" and the first 2 of the separator, enough to
    // show that the served list was stored under its final name.
    EXPECT_EQ(readFile("Data/Update/Temp/Updates.pml").left(9), "Program(|");
}

// The only patch fails, so the download error is the only box: no restart is asked for when
// nothing was stored. The failed transfer's row also leaves the status list, and the run ends
// without the user closing anything.
TEST_F(DownloaderRun, a_missing_patch_gives_a_download_error_and_leaves_nothing_behind)
{
    serve("updates.php", "A(|)_P_9.html(|)Not on the server(|)\r\n");
    startServer();
    ModalScript script;
    script.answerMessageBox(1);
    run();
    EXPECT_EQ(texts(script), QStringList{kDownloadError});
    EXPECT_EQ(storedPatches(), QStringList());
    EXPECT_EQ(mark("_P_9.pmu"), "<missing>");
    EXPECT_EQ(statusForm().lstStatus->Rows(), 0);
}

TEST_F(DownloaderRun, a_patch_not_named_html_is_fetched_but_not_stored_and_the_run_waits_for_the_user)
{
    serve("updates.php", "A(|)_P_1.zip(|)Zip named(|)\r\n");
    serve("_P_1.zip", "patch");
    startServer();
    ModalScript script;
    // start() and not run(): this run does not end by itself, so run() would wait its 30 seconds
    // and then fail.
    start();
    // The download has read all 5 bytes; its completion stores nothing.
    ASSERT_TRUE(QTest::qWaitFor([] { return statusForm().lstStatus->Rows() == 1
                                         && statusForm().lstStatus->CellText(1, 4) == "100%"; }, 30000));
    // A hold, not a wait: half a second on, the run still waits for the user.
    QTest::qWait(500);
    EXPECT_EQ(texts(script), QStringList());
    EXPECT_EQ(storedPatches(), QStringList());
    EXPECT_EQ(statusForm().lstStatus->CellText(1, 1), "_P_1.zip");
    EXPECT_FALSE(programEnded());
    // Closing the status window is what ends such a run, and it does so at once, without another
    // turn of the event loop.
    statusForm().close();
    EXPECT_TRUE(programEnded());
}

// A list server that never ends its body: the list is cut at its own few
// megabytes, well below what a patch may take, and its partial file goes.
TEST_F(DownloaderRun, an_update_list_that_never_ends_is_cut_at_its_limit_and_leaves_no_file)
{
    // The transfers get a temporary folder of their own, so that the check for leftovers sees the
    // files of this run and no others.
    QTemporaryDir transfers;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(transfers.path()));
    // 64 << 20 is 67108864 bytes, sixteen times the 4 << 20 (4194304) checked below. If the list
    // were held only to this general limit, the count of bytes read would exceed the bound and the
    // test would fail.
    qputenv("DRAVENT_SIZE_LIMIT", QByteArray::number(64 << 20));
    startServer();
    // Comes after startServer(), because updateBaseUrl() has to give the running server's address
    // before "endless/" is added to it.
    qputenv("PULLWICK_UPDATE_URL", (modDownloadUpdates::updateBaseUrl() + "endless/").toUtf8());
    ModalScript script;
    script.answerMessageBox(1);
    run();
    qputenv("TMPDIR", previousTemp);
    qunsetenv("DRAVENT_SIZE_LIMIT");
    EXPECT_EQ(texts(script), QStringList{"Update List Error: Unable to obtain the update list, or no updates exist. "
                                         "Please contact technical support for more information."});
    // The row of the list download is still there after the error, and its "Current" text begins
    // with the byte count, followed by a space. Text that is no number converts to 0, so the check
    // for more than 0 also catches a changed format.
    const QString readText = statusForm().lstStatus->CellText(1, statusForm().lstStatus->ColumnIndex("Current"));
    const qint64 bytesRead = readText.section(' ', 0, 0).toLongLong();
    EXPECT_GT(bytesRead, 0) << readText.toStdString();
    EXPECT_LE(bytesRead, 4 << 20) << readText.toStdString();
    EXPECT_EQ(QDir(transfers.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(path("Data/Update/Temp/Updates.pml")));
}

// The work folder or the update folder planted as a link to a folder
// outside, before the run or while the user chooses: the list, the page and
// the patches land nowhere but in the installation's own folders, a folder
// planted before the run is refused with its reason, and the user's files
// out there keep their contents and modes.
TEST_F(DownloaderRun, a_work_or_update_folder_reached_through_a_link_leads_nothing_outside)
{
    const QTemporaryDir outside;
    QDir().mkpath(outside.filePath("Temp"));
    // The same outside folder stands in for either planted folder. As Data/Update/Temp it would
    // take the list at "Updates.pml"; as Data/Update it would take it at "Temp/Updates.pml". Files
    // at these names make a write through the link show as changed contents.
    for (const char* name : {"Updates.pml", "Temp/Updates.pml", "Temp/tempUpdateInfo.html"}) {
        QFile file(outside.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("the user's own ") + name);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Modes are kept apart because snapshot() is compared for names and contents; a change of
    // permissions alone would pass it. lstat looks at the entry itself, not at what a link leads
    // to.
    const auto modes = [&] {
        std::map<QString, mode_t> found;
        for (const auto& [name, contents] : snapshot(outside.path())) {
            struct stat info {};
            ::lstat(QFile::encodeName(outside.filePath(name)).constData(), &info);
            found[name] = info.st_mode;
        }
        return found;
    };
    const auto outsideBefore = snapshot(outside.path());
    const auto modesBefore = modes();
    startServer();
    // A swap during the choice must not redirect the run: it goes on writing into the folders it
    // began with, wherever they have been renamed to. With Temp swapped, the patch still lands in
    // Data/Update and the page in Temp.moved; with Data/Update swapped, both follow it to
    // Data/Update.moved. The rows planted before the run do not use the last two columns.
    const struct {
        const char* planted;
        bool beforeTheRun;
        const char* patchLandsIn; // for a link swapped in while the user chooses
        const char* pageLandsIn;
    } cases[] = {
        {"Data/Update/Temp", true, "", ""},
        {"Data/Update", true, "", ""},
        {"Data/Update/Temp", false, "Data/Update", "Data/Update/Temp.moved"},
        {"Data/Update", false, "Data/Update.moved", "Data/Update.moved/Temp"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.planted) + (c.beforeTheRun ? " before the run" : " while the user chooses"));
        // A new name for each case, _C_1 to _C_4: a patch stored by one case is marked as
        // downloaded and would not be offered in the next.
        const QString patch = QString("_C_%1").arg(++number);
        serve("updates.php", ("A(|)" + patch + ".html(|)Patch(|)<p>information</p>\r\n").toUtf8());
        serve(patch + ".html", "patch " + patch.toUtf8());
        resetDownloader();
        downloader().ConnectionTest = [] { return true; };
        const QString planted = path(c.planted);
        const QString moved = planted + ".moved";
        // Moves the real folder aside and puts the link at its name. The folder is kept, since the
        // later checks read from it and the end of the case moves it back.
        const auto plant = [&] {
            ASSERT_TRUE(QDir().rename(planted, moved));
            ASSERT_TRUE(QFile::link(outside.path(), planted));
        };
        if (c.beforeTheRun)
            plant();
        ModalScript script;
        script.answerMessageBox(1);
        bool selectionShown = false;
        run([&](frmSelect& select) {
            selectionShown = true;
            // At this point the list is already stored, while the page and the patch are still to
            // be written, so both writes meet the link.
            if (!c.beforeTheRun)
                plant();
            select.lstUpdates_Click(1, 2); // writes the page
        });
        if (c.beforeTheRun) {
            EXPECT_EQ(texts(script), QStringList{"Update Error: The folder " + planted
                                                 + " is a symbolic link or not a folder; it is not used."});
            EXPECT_FALSE(selectionShown);
        } else {
            EXPECT_EQ(texts(script), QStringList{kRestart});
            EXPECT_EQ(readFile(QString(c.patchLandsIn) + "/" + patch + ".pmu"), "patch " + patch.toUtf8());
            EXPECT_TRUE(readFile(QString(c.pageLandsIn) + "/tempUpdateInfo.html").startsWith("<p>information</p>"));
        }
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
        EXPECT_EQ(modes(), modesBefore);
        // Restores the real folder for the next case. The link has to go first, because
        // QDir::rename does not replace an existing entry.
        ASSERT_TRUE(QFile::remove(planted)); // the link, never what it leads to
        ASSERT_TRUE(QDir().rename(moved, planted));
    }
}

// Links planted at the names the downloader writes, temporary and final,
// pointing at the user's files outside: each is replaced by a file of the
// downloader's own, never followed, and the files outside keep their
// contents.
TEST_F(DownloaderRun, links_planted_at_the_names_it_writes_are_replaced_never_followed)
{
    const QTemporaryDir outside;
    // The names a file has while it is being written (".partial", ".copying") matter as much as
    // the final ones, since a link there would be met first. Each link gets a target of its own,
    // file1 to file5, so a difference in the snapshot tells which name was followed.
    const char* const planted[] = {"Data/Update/Temp/tempUpdateInfo.html.partial",
                                   "Data/Update/Temp/tempUpdateInfo.html", "Data/Update/Temp/Updates.pml.copying",
                                   "Data/Update/_C_1.pmu.copying", "Data/Update/_C_1.pmu"};
    int number = 0;
    for (const char* name : planted) {
        const QString target = outside.filePath(QString("file%1").arg(++number));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own file");
        file.close();
        ASSERT_TRUE(QFile::link(target, path(name))) << name;
    }
    const auto outsideBefore = snapshot(outside.path());
    serve("updates.php", "A(|)_C_1.html(|)Patch(|)<p>information</p>\r\n");
    serve("_C_1.html", "patch one");
    startServer();
    ModalScript script;
    script.answerMessageBox(1);
    run([](frmSelect& select) { select.lstUpdates_Click(1, 2); });
    EXPECT_EQ(texts(script), QStringList{kRestart});
    EXPECT_EQ(snapshot(outside.path()), outsideBefore);
    EXPECT_EQ(readFile("Data/Update/_C_1.pmu"), "patch one");
    EXPECT_TRUE(readFile("Data/Update/Temp/tempUpdateInfo.html").startsWith("<p>information</p>"));
    // Reading a file through a link would give the expected contents too, so the names themselves
    // are checked.
    for (const char* name :
         {"Data/Update/_C_1.pmu", "Data/Update/Temp/tempUpdateInfo.html", "Data/Update/Temp/Updates.pml"})
        EXPECT_FALSE(QFileInfo(path(name)).isSymLink()) << name;
}

// Under a file mode mask of 000 the folders the downloader makes and the
// files it writes there are writable by their owner alone.
TEST_F(DownloaderRun, what_it_makes_under_an_open_file_mode_mask_is_writable_by_its_owner_alone)
{
    // Removes the folders the installation came with, so that the modes checked below are those
    // the downloader gives to folders it makes itself.
    QDir(path("Data/Update")).removeRecursively();
    serve("updates.php", "A(|)_C_1.html(|)Patch(|)<p>information</p>\r\n");
    serve("_C_1.html", "patch one");
    startServer();
    // The mask belongs to the whole process; the destructor puts it back even when an ASSERT
    // leaves the test early. It is opened after startServer(), so the server process keeps the
    // usual one.
    struct OpenMask {
        mode_t previous = ::umask(0);
        ~OpenMask() { ::umask(previous); }
    } openMask;
    ModalScript script;
    script.answerMessageBox(1);
    run([](frmSelect& select) { select.lstUpdates_Click(1, 2); });
    EXPECT_EQ(texts(script), QStringList{kRestart});
    for (const char* name : {"Data/Update", "Data/Update/Temp", "Data/Update/_C_1.pmu",
                             "Data/Update/Temp/Updates.pml", "Data/Update/Temp/tempUpdateInfo.html"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path(name)).constData(), &info), 0) << name;
        // 022 is the write bit of the group and of all others: a folder of mode 0755 gives 0 here,
        // one of 0777 gives 022.
        EXPECT_EQ(info.st_mode & 022, 0u) << name << " has mode " << std::oct << (info.st_mode & 07777);
    }
}

// A line of the list whose file name cannot be fetched or stored is left
// out with one box naming each such name and why; the rest is offered.
TEST_F(DownloaderRun, list_lines_whose_file_name_cannot_be_stored_are_left_out_with_one_box_naming_them)
{
    serve("updates.php", "A(|)../_C_1.html(|)Climb(|)\r\nA(|).html(|)No name(|)\r\nA(|)_C_2.html(|)Two(|)\r\n");
    serve("_C_2.html", "patch two");
    startServer();
    ModalScript script;
    // Two boxes are expected, in this order: the one about the lines left out, then the restart
    // after _C_2 is stored.
    script.answerMessageBox(1).answerMessageBox(1);
    run();
    EXPECT_EQ(texts(script),
              (QStringList{"Update List Error: These updates of the update list cannot be downloaded and are left "
                           "out:\n../_C_1.html (it does not lie below the address of the updates)\n.html (it gives no "
                           "file name)",
                           kRestart}));
    EXPECT_EQ(offeredTitles(), QStringList{"Two"});
    EXPECT_EQ(storedPatches(), QStringList{"_C_2.pmu"});
}

// What a run stopped between a copy and its rename left under a temporary
// name (a patch, the list, the page) is never whole: the next run removes it
// and leaves every other file alone.
TEST_F(DownloaderRun, files_a_stopped_run_left_under_temporary_names_go_at_the_next_start)
{
    // This run writes no _P_6 patch, so its leftover can vanish only by being removed, not by
    // being overwritten and renamed.
    for (const char* name : {"Data/Update/_P_6.pmu.copying", "Data/Update/Temp/Updates.pml.copying",
                             "Data/Update/Temp/tempUpdateInfo.html.partial"})
        writeFile(name, "cut short");
    // A whole patch that is not in the served list: the cleanup goes by the temporary endings and
    // must not touch it.
    writeFile("Data/Update/_P_5.pmu", "a whole patch");
    serve("updates.php", "A(|)_C_1.html(|)Patch(|)\r\n");
    serve("_C_1.html", "patch one");
    startServer();
    ModalScript script;
    script.answerMessageBox(1);
    run();
    EXPECT_EQ(texts(script), QStringList{kRestart});
    EXPECT_EQ(storedPatches(), (QStringList{"_C_1.pmu", "_P_5.pmu"}));
    EXPECT_EQ(QDir(path("Data/Update/Temp")).entryList({"*.copying", "*.partial"}, QDir::Files), QStringList());
    EXPECT_TRUE(QFile::exists(path("Data/Update/Temp/Updates.pml")));
}

TEST_F(DownloaderRun, an_unknown_server_gives_the_connection_error_without_a_selection_window)
{
    // The top-level name "invalid" is reserved and never resolves, so the lookup fails on every
    // machine and no local server is needed.
    qputenv("PULLWICK_UPDATE_URL", "http://updates.vendrel.invalid/html/products/Vendrel/updates/");
    ModalScript script;
    script.answerMessageBox(1);
    bool selectionShown = false;
    run([&](frmSelect&) { selectionShown = true; });
    EXPECT_EQ(texts(script), QStringList{"Connection Error: The update downloader was unable to connect to the update "
                                         "server, please try again later. If this is a recurring problem please "
                                         "contact technical support."});
    EXPECT_FALSE(selectionShown);
    EXPECT_TRUE(programEnded());
}

TEST_F(DownloaderRun, without_a_connection_says_so_and_ends)
{
    downloader().ConnectionTest = [] { return false; };
    ModalScript script;
    script.answerMessageBox(1);
    // Main() is called directly, since no selection window comes up and the run has already ended
    // when it returns.
    modDownloadUpdates::Main();
    EXPECT_EQ(texts(script), QStringList{"No Connection Detected: You do not appear to be connected to the internet. "
                                         "Please connect before running the Fetchery."});
    EXPECT_TRUE(programEnded());
}

TEST_F(DownloaderRun, end_to_end_the_launcher_applies_what_was_fetched_and_then_starts_the_main_program)
{
    ASSERT_TRUE(buildPatch(served.filePath("_P_1.html"),
                           std::vector<PatchStep>{{vendrel::command::CopyNew, "one.txt", "Docs\\"}},
                           {{"one.txt", "first"}}));
    // This patch replaces the file that _P_1 creates, so the two work only in the order of their
    // numbers.
    ASSERT_TRUE(buildPatch(served.filePath("_P_2.html"),
                           std::vector<PatchStep>{{vendrel::command::Replace, "Docs\\one.txt", "two.txt"}},
                           {{"two.txt", "second"}}));
    // The list names _P_2 before _P_1, so the right order cannot come from the list. Its lines end
    // in "\n" alone, where the other tests use "\r\n".
    serve("updates.php", "ALL(|)_P_2.html(|)Two(|)\nALL(|)_P_1.html(|)One(|)\n");
    startServer();
    {
        // Each stage has a ModalScript in a block of its own, so that one script is gone before
        // the next is made.
        ModalScript script;
        script.answerMessageBox(1);
        run();
        EXPECT_EQ(texts(script), QStringList{kRestart});
    }
    EXPECT_EQ(storedPatches(), (QStringList{"_P_1.pmu", "_P_2.pmu"}));
    {
        ModalScript script;
        script.answerMessageBox(1);
        vendrel::modMain::StartLauncher();
        EXPECT_EQ(texts(script), QStringList{"Update Complete: Updating complete, please restart Vendrel."});
    }
    // "second" shows that both patches were applied, _P_1 before _P_2, and the revision ends at
    // the number of the last one.
    EXPECT_EQ(readFile("Docs/one.txt"), "second");
    EXPECT_EQ(revision("Revision_P"), "2");
    // The start that applies patches ends with its box and does not start the main program; half a
    // second is allowed for a wrong start to show itself. The next start finds nothing to apply,
    // needs no answer, and starts the program.
    EXPECT_FALSE(mainProgramStarted(500));
    {
        ModalScript script;
        vendrel::modMain::StartLauncher();
    }
    EXPECT_TRUE(mainProgramStarted());
}
