// The wizards with the real zip library: archives that other tools accept,
// the save-place loop, and restores that write all or nothing.
#include "platform/grid/grid.h"
#include "platform/ui/form_instances.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/file_step_hook.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"
#include "vd/portfolio/modPortfolioIO.h"
#include "vd/shell/CD_frmBackup.h"
#include "vd/shell/CD_frmRestore.h"
#include "vd/shell/arkbel_archive.h"
#include "vd/shell/backup_leftovers.h"
#include "vd/shell/restore_staging.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using platform::ui::ModalBox;

namespace {
// Turns a fatal-error report into a vd::FatalError exception carrying the same four values. A
// fatal error inside a test then unwinds to GoogleTest and fails that test, and the ones after it
// can still run.
void throwingReporter(const QString& module, const QString& procedure, int line, const QString& description)
{
    throw vd::FatalError(module, procedure, line, description);
}

// Gives each test an installation of its own with the real zip library, and points the core's
// folders into it. Names passed to readFile and writeFile are relative to that installation, while
// path() gives the full name that the dialogs, the archive class and the outside tools need.
class BackupWizard : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        vd::setFatalReporter(&throwingReporter);
        vd::modSettings::resetRecord();
        // A link and not a copy: a test can remove this name and put something else there, as the
        // last test does, without touching the staged library it points to.
        QFile::link(stagedInstallation() + "/Arkbel.so", path("Arkbel.so"));
        auto& c = vd::core();
        // The core outlives a single test, so it is cleared before it is filled. The folder paths
        // end in a slash because names are appended to them directly, as in BackupPath + "Temp/"
        // below.
        c.reset();
        c.BackupPath = path("Data/Backup/");
        c.UrlPath = path("Data/URL/");
        c.SettingsPath = path("Data/Settings/");
        c.PortfolioPath = path("Data/Portfolio Data/ASX/");
        c.WatchListPath = path("Data/Watch Lists/ASX/");
        c.FilterSetPath = path("Data/Filter Sets/ASX/");
        c.ChartSetPath = path("Data/Chart Sets/ASX/");
        c.PriceDataPath = path("Data/Price Data/ASX/");
        c.InfoPath = path("Data/Info/ASX/");
        c.MarketName = "Australian Securities Exchange";
        // mkpath also makes missing parents, so BackupPath itself comes into being through its
        // Temp/ folder. With these in place the tests can list the folders or plant files in them
        // straight away.
        for (const QString& folder : {c.BackupPath + "Temp/", c.UrlPath, c.SettingsPath, c.PortfolioPath,
                                      c.WatchListPath, c.FilterSetPath, c.ChartSetPath, c.PriceDataPath, c.InfoPath})
            QDir().mkpath(folder);
        // Stands for the folder where the user saves archives. It lies outside Data, so a listing
        // of it shows just what a test or a backup put there.
        QDir().mkpath(path("out"));
    }
    void TearDown() override
    {
        // Forms go while the application lives; a failed listing leaves its busy window loaded.
        platform::ui::resetFormInstances();
        // Undone in the reverse order of SetUp: the forms first, then the core state, and last the
        // installation that the core's paths point into.
        vd::core().reset();
        TempInstallation::TearDown();
    }

    // Lets Python's zipfile judge the archive. testzip() reads the members and checks their
    // checksums, giving None when all match, so a sound archive of two files yields "None
    // ['_BHP.vdd', '_CBA.vdd']". If the archive cannot be opened, Python writes its error to the
    // other stream and the result is empty, which fails the comparison.
    static QString zipCheck(const QString& archive)
    {
        QProcess python;
        python.start("python3", {"-c", "import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
                                       "print(z.testzip(), sorted(z.namelist()))",
                                 archive});
        python.waitForFinished();
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    }

    // Gives the full path of a name in the staging folder. The tests use it for planted files and
    // links there as well as for the temporary archives.
    QString stagedArchive(const QString& name) const { return path("Data/Backup/Temp/" + name); }
};

TEST_F(BackupWizard, price_backup_makes_an_archive_other_tools_accept_and_asks_before_overwriting)
{
    writeFile("Data/Price Data/ASX/_BHP.vdd", QByteArray(5000, 'b'));
    writeFile("Data/Price Data/ASX/_CBA.vdd", "cba");
    // An older file under the name the user will choose is what brings up the overwrite question.
    writeFile("out/Prices.zip", "old");
    vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
    wizard.Show();
    {
        ModalScript script;
        // "Prices" gets ".zip", exists: No shows the dialog again, then Yes replaces it.
        script.chooseSaveFile(path("out/Prices"))
            .answerMessageBox(7)
            .chooseSaveFile(path("out/Prices.zip"))
            .answerMessageBox(6);
        // The click runs the whole exchange of dialogs and boxes before it returns, so all answers
        // have to be queued before it.
        wizard.lblBackupPriceData_Click();
        // Four modals in order: save dialog, question, save dialog, question. Index 1 is therefore
        // the first overwrite question.
        ASSERT_EQ(script.shown().size(), 4u);
        EXPECT_EQ(script.shown().at(1).title, "Overwrite");
    }
    // The entries carry bare file names with no folder in front, and the old content of Prices.zip
    // is gone.
    EXPECT_EQ(zipCheck(path("out/Prices.zip")), "None ['_BHP.vdd', '_CBA.vdd']");
    EXPECT_FALSE(QFile::exists(stagedArchive("TEMP_PriceDataBackup.zip")));
    // A second, independent reader: unzip -t tests the archive and exits with 0 only when it finds
    // no error.
    EXPECT_EQ(QProcess::execute("unzip", {"-tqq", path("out/Prices.zip")}), 0);
    // A price data backup does not count as a backup for the date; the general backup tests below
    // are where the date gets set.
    EXPECT_EQ(vd::modSettings::record().General.BackUpDate, "");
    wizard.Unload();
}

// Follows the staging folder and the backup date through three runs on one open wizard: nothing
// ticked, a cancelled save dialog, and a chosen name. The staging folder is cleared even in the
// first run, and the date is set only in the last, once the archive stands where the user wanted
// it.
TEST_F(BackupWizard, general_backup_counts_only_once_placed)
{
    // Two groups hold a file of the same name. The staging folder is flat, so the two meet there,
    // and the copy from the chart sets, taken after the watch lists, is the one that remains.
    writeFile("Data/Watch Lists/ASX/Banks.vdl", "watch");
    writeFile("Data/Chart Sets/ASX/Banks.vdl", "later group wins");
    writeFile("Data/Backup/Temp/stale.txt", "stale");
    writeFile("out/victim", "outside");
    // Clearing must remove the link itself. If it followed the link, the file out/victim would be
    // lost or emptied, which the check of its content below would show.
    ASSERT_TRUE(QFile::link(path("out/victim"), stagedArchive("planted")));
    vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
    wizard.Show();
    {
        ModalScript script;
        script.answerMessageBox(1); // no box ticked
        wizard.RUN_GeneralBackup();
        EXPECT_EQ(script.shown().at(0).title, "Nothing to Backup");
    }
    EXPECT_FALSE(QFile::exists(stagedArchive("stale.txt")));
    EXPECT_FALSE(QFileInfo(stagedArchive("planted")).isSymLink()) << "a link is cleared like a file";
    EXPECT_EQ(readFile("out/victim"), "outside");
    // The boxes are reached by their object names; a renamed check box would make findChild return
    // null here.
    wizard.findChild<QCheckBox*>("chkWatchlists")->setChecked(true);
    wizard.findChild<QCheckBox*>("chkChartSets")->setChecked(true);
    {
        ModalScript script;
        script.cancelFileDialog(ModalBox::SaveFileDialog);
        wizard.RUN_GeneralBackup();
    }
    // Cancelling the save dialog leaves the date empty although the archive was already made in
    // the staging folder.
    EXPECT_EQ(vd::modSettings::record().General.BackUpDate, "");
    EXPECT_EQ(readFile("Data/Backup/Temp/Banks.vdl"), "later group wins");
    // Two source files but one entry, because the archive is made from the staging folder after
    // the name clash has been settled there.
    EXPECT_EQ(zipCheck(stagedArchive("TEMP_Backup.zip")), "None ['Banks.vdl']");
    {
        ModalScript script;
        // An extension in capitals counts as present: the archive is expected under exactly this
        // name, without a second ".zip" behind it.
        script.chooseSaveFile(path("out/All.ZIP"));
        wizard.RUN_GeneralBackup();
    }
    EXPECT_TRUE(QFile::exists(path("out/All.ZIP")));
    EXPECT_NE(vd::modSettings::record().General.BackUpDate, "");
    wizard.Unload();
}

TEST_F(BackupWizard, restore_list_shows_the_rows_of_an_info_zip_archive)
{
    writeFile("src/Banks.vdl", "w");
    writeFile("src/_BHP.vdd", "p");
    writeFile("src/Notes.txt", "n");
    // -j drops the folder part of the names, so the entries are stored as bare names such as
    // Banks.vdl.
    QProcess::execute("zip", {"-jq", path("out/a.zip"), path("src/Banks.vdl"), path("src/_BHP.vdd"),
                              path("src/Notes.txt")});
    vd::CD_frmRestore& wizard = vd::CD_frmRestore::instance();
    wizard.Invoke(path("out/a.zip"));
    platform::grid::Grid& list = wizard.list();
    // The rows do not follow the archive's order: the price file was added second, yet its row
    // comes first, under a text for all price data and not under the file's own name.
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.CellText(1, 2), "All Price Data");
    EXPECT_EQ(list.CellText(2, 2), "(WATCH LIST) Banks");
    // The third row has no text, but Select All marks it like the others, as the check after that
    // click shows.
    EXPECT_EQ(list.CellText(3, 2), "");
    list.setSelectedRow(2);
    // Each release of the mouse toggles the selected row, so two in a row bring it back to
    // unmarked.
    wizard.lstRestore_MouseUp();
    wizard.lstRestore_MouseUp();
    EXPECT_EQ(list.CellIcon(2, 1), vd::CD_frmRestore::kUnmarked);
    wizard.lblSelectAll_Click();
    EXPECT_EQ(list.CellIcon(3, 1), vd::CD_frmRestore::kMarked);
    {
        ModalScript script;
        script.answerMessageBox(7); // No: nothing happens, the marks stay
        wizard.lblOK_Click();
    }
    EXPECT_EQ(list.CellIcon(1, 1), vd::CD_frmRestore::kMarked);
    wizard.lblQuit_Click();
    EXPECT_FALSE(wizard.isLoaded());
}

TEST_F(BackupWizard, restore_writes_all_entries_or_none)
{
    // The entries are stored uncompressed (-0 below), so these runs of one letter appear unchanged
    // in the archive's bytes and can be found and damaged there.
    writeFile("src/_A.vdd", QByteArray(20000, 'a'));
    writeFile("src/_B.vdd", QByteArray(20000, 'b'));
    QProcess::execute("zip", {"-0jq", path("out/p.zip"), path("src/_A.vdd"), path("src/_B.vdd")});
    writeFile("Data/Price Data/ASX/_A.vdd", "current a");
    writeFile("Data/Price Data/ASX/_B.vdd", "current b");
    // This file is not in the archive. It has to survive the restore, which replaces and adds
    // files but does not empty the folder.
    writeFile("Data/Price Data/ASX/_C.vdd", "added");
    const QString staging = path("Data/Backup/Temp/Restore/");
    // A step pairs the index of an entry in the archive with the folder it goes to. The zip call
    // above adds _A.vdd first, so it has index 0 and _B.vdd index 1.
    const std::vector<vd::shell::RestoreStep> steps{{0, vd::core().PriceDataPath}, {1, vd::core().PriceDataPath}};

    // The second entry's data damaged: its checksum fails, nothing changes.
    QByteArray damaged = readFile("out/p.zip");
    // The last place where 100 letters b begin lies 100 bytes before the end of the second entry's
    // data. Changing that one byte keeps all sizes and offsets intact, so the archive still opens
    // and only the checksum of _B.vdd is wrong. The assertion guards against -1, which lastIndexOf
    // gives when nothing is found.
    const qsizetype second = damaged.lastIndexOf(QByteArray(100, 'b'));
    ASSERT_GT(second, 0);
    damaged[second] = 'x';
    writeFile("out/bad.zip", damaged);
    {
        vd::shell::ArkbelArchive archive;
        archive.Open(path("out/bad.zip"));
        EXPECT_THROW(vd::shell::restoreStaged(archive, steps, staging), vd::UnusablePlace);
        archive.Close();
    }
    // _A.vdd is whole in the damaged archive, yet its current content stays too: a later entry
    // that fails keeps the earlier ones from being put in place. The staging folder is removed on
    // this path as well.
    EXPECT_EQ(readFile("Data/Price Data/ASX/_A.vdd"), "current a");
    EXPECT_EQ(readFile("Data/Price Data/ASX/_B.vdd"), "current b");
    EXPECT_FALSE(QDir(staging).exists());

    vd::shell::ArkbelArchive archive;
    archive.Open(path("out/p.zip"));
    vd::shell::restoreStaged(archive, steps, staging);
    archive.Close();
    // Compared inside EXPECT_TRUE so that a mismatch does not print 20000 bytes.
    EXPECT_TRUE(readFile("Data/Price Data/ASX/_A.vdd") == QByteArray(20000, 'a'));
    EXPECT_TRUE(readFile("Data/Price Data/ASX/_B.vdd") == QByteArray(20000, 'b'));
    EXPECT_EQ(readFile("Data/Price Data/ASX/_C.vdd"), "added");
}

TEST_F(BackupWizard, hostile_entry_names_write_nothing_outside_the_data_folder)
{
    // Python writes the archive because zipfile stores such names as they are given: one climbing
    // out of the folder, one absolute, one with a drive letter, and one ordinary name beside them.
    QProcess::execute("python3", {"-c",
                                  "import sys,zipfile\n"
                                  "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                  "for n in ['../../evil.vdd','/tmp/abs_evil.vdd','C:/drive.vdd','ok.vdd']: "
                                  "z.writestr(n,'x')\n",
                                  path("out/h.zip")});
    vd::shell::ArkbelArchive archive;
    archive.Open(path("out/h.zip"));
    const QStringList names = archive.entryNames();
    std::vector<vd::shell::RestoreStep> steps;
    // Each entry is aimed at the price data folder, so anything found elsewhere got there through
    // its own name.
    for (qint64 i = 0; i < names.size(); ++i)
        steps.push_back({i, vd::core().PriceDataPath});
    try {
        vd::shell::restoreStaged(archive, steps, path("Data/Backup/Temp/Restore/"));
    } catch (const vd::UnusablePlace&) {
        // A refused entry is a failure; either way nothing may land outside.
    }
    archive.Close();
    EXPECT_FALSE(QFile::exists(path("evil.vdd")));
    // Two levels up from Data/Price Data/ASX/ is Data/, so "../../evil.vdd" joined to the target
    // folder would land here. The folders one level above and one below are checked as well.
    EXPECT_FALSE(QFile::exists(path("Data/evil.vdd")));
    EXPECT_FALSE(QFile::exists(path("Data/Price Data/evil.vdd")));
    EXPECT_FALSE(QFile::exists("/tmp/abs_evil.vdd"));
    // Holds for an empty folder too, since a refused restore may have written nothing at all.
    const QStringList written = QDir(path("Data/Price Data/ASX")).entryList(QDir::Files);
    for (const QString& name : written)
        EXPECT_TRUE(name.endsWith(".vdd")) << name.toStdString();
}

// A staging folder, or a folder above it, planted as a link to a folder
// outside: the restore is refused and the files there survive.
TEST_F(BackupWizard, restore_refuses_a_staging_folder_reached_through_a_link)
{
    writeFile("src/_A.vdd", "restored");
    QProcess::execute("zip", {"-0jq", path("out/p.zip"), path("src/_A.vdd")});
    writeFile("Data/Price Data/ASX/_A.vdd", "current a");
    const std::vector<vd::shell::RestoreStep> steps{{0, vd::core().PriceDataPath}};
    // A sibling of the installation, not a folder within it, so the base class does not know of it
    // and the test has to remove it at its end.
    const QString outside = root() + "-outside";
    // First the staging folder itself is the link, then its parent. In the second round the last
    // part of the staging path is an ordinary name, so looking at that part alone would not reveal
    // the link.
    for (const QString& planted : {QString("Data/Backup/Temp/Restore"), QString("Data/Backup/Temp")}) {
        SCOPED_TRACE(planted.toStdString());
        QDir().mkpath(outside + "/sub");
        // Opening for writing creates the empty file, and the temporary QFile closes it at the end
        // of the statement. One file lies at the top and one in a subfolder, so a recursive
        // clearing through the link would show at either depth.
        QFile(outside + "/keep.txt").open(QIODevice::WriteOnly);
        QFile(outside + "/sub/keep.txt").open(QIODevice::WriteOnly);
        // A link can be made only at a free name, so the real folder goes first. The next line
        // brings back just the parent of the planted name: Data/Backup/Temp in the first round,
        // Data/Backup in the second.
        QDir(path("Data/Backup/Temp")).removeRecursively();
        QDir().mkpath(path(QFileInfo(planted).path()));
        ASSERT_TRUE(QFile::link(outside, path(planted)));

        vd::shell::ArkbelArchive archive;
        archive.Open(path("out/p.zip"));
        try {
            vd::shell::restoreStaged(archive, steps, path("Data/Backup/Temp/Restore/"));
            ADD_FAILURE() << "the restore went through the link";
        } catch (const vd::UnusablePlace& refused) {
            EXPECT_THAT(refused.text().toStdString(), testing::HasSubstr("symbolic link"));
        }
        archive.Close();
        EXPECT_TRUE(QFile::exists(outside + "/keep.txt"));
        EXPECT_TRUE(QFile::exists(outside + "/sub/keep.txt"));
        EXPECT_EQ(readFile("Data/Price Data/ASX/_A.vdd"), "current a");
        // Removes the link and not the folder it points to, which leaves the name free for the
        // next round.
        QFile::remove(path(planted));
    }
    QDir(outside).removeRecursively();
}
} // namespace

namespace {
// Adds a second loaded form to the fixture, so that the tests can see whether a wizard gives the
// other forms back after each way of ending.
class BackupWizardMessages : public BackupWizard {
protected:
    void SetUp() override
    {
        BackupWizard::SetUp();
        // Another loaded form: the wizards disable it and must enable it again.
        m_other = std::make_unique<platform::ui::Form>("VIEW_frmOther", platform::ui::Form::Placement::Hosted);
        m_other->Load();
    }
    void TearDown() override
    {
        // The form has to be destroyed before the base TearDown, which takes the application down.
        m_other.reset();
        BackupWizard::TearDown();
    }
    std::unique_ptr<platform::ui::Form> m_other;
};
} // namespace

// Presses each of the three backup buttons with empty data folders. The wizard is expected to
// answer with one box, stay open and leave the date alone.
TEST_F(BackupWizardMessages, a_backup_with_nothing_to_take_says_so_and_makes_no_archive)
{
    // A date set beforehand makes the difference visible between a date left alone and one that
    // was cleared.
    vd::modSettings::record().General.BackUpDate = "1/02/2004";
    // The buttons are held as pointers to member functions, so one loop can press each of them on
    // the same wizard.
    const struct {
        void (vd::CD_frmBackup::*button)();
        const char* message;
        QStringList stagedAfter; // a single-folder backup leaves the staging folder alone
    } cases[] = {
        {&vd::CD_frmBackup::lblBackupPriceData_Click,
         "You do not have any price data files in your data directory. There is nothing to backup.",
         {"TEMP_InfoBackup.zip"}},
        {&vd::CD_frmBackup::lblBackupInfo_Click,
         "You do not have any symbol information files in your info directory. There is nothing to backup.",
         {"TEMP_InfoBackup.zip"}},
        {&vd::CD_frmBackup::lblBackup_Click,
         "The information you decided to backup consists of 0 files. There is nothing to backup.", {}},
    };
    vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
    wizard.Show();
    for (const auto& c : cases) {
        // Written again in each round, because the general backup clears the staging folder before
        // it finds there is nothing to take, while the other two leave this file where it is.
        writeFile("Data/Backup/Temp/TEMP_InfoBackup.zip", "left by a cancelled backup");
        ModalScript script;
        script.answerMessageBox(1);
        (wizard.*c.button)();
        // One modal in all also shows that no save dialog was opened.
        ASSERT_EQ(script.shown().size(), 1u) << c.message;
        EXPECT_EQ(script.shown()[0].text, c.message);
        EXPECT_EQ(script.shown()[0].title, "Nothing to Backup");
        EXPECT_TRUE(wizard.isLoaded()) << c.message;
        EXPECT_EQ(QDir(path("Data/Backup/Temp")).entryList(QDir::Files), c.stagedAfter) << c.message;
    }
    EXPECT_EQ(vd::modSettings::record().General.BackUpDate, "1/02/2004");
    // The other form stays disabled as long as the wizard is loaded, through all three messages,
    // and comes back with Unload.
    EXPECT_FALSE(m_other->isEnabled());
    wizard.Unload();
    EXPECT_TRUE(m_other->isEnabled());
}

// The Restore button unloads the backup wizard whatever the user then does in the open dialog:
// cancels, names a missing file or names a real archive. Only the last of these leads on to the
// restore wizard.
TEST_F(BackupWizardMessages, restore_choice_closes_the_wizard_and_opens_only_an_archive_that_exists)
{
    writeFile("src/Banks.vdl", "w");
    QProcess::execute("zip", {"-jq", path("out/Kept.zip"), path("src/Banks.vdl")});
    const struct {
        QStringList chosen; // empty: the open dialog cancelled
        const char* message;
        bool restoreShown;
    } cases[] = {
        {{}, "", false},
        {{path("out/Gone.zip")}, "That file does not exist. Please select another.", false},
        {{path("out/Kept")}, "", true}, // ".zip" appended
    };
    for (const auto& c : cases) {
        const std::string label = c.chosen.value(0, "cancelled").toStdString();
        vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
        wizard.Show();
        {
            ModalScript script;
            if (c.chosen.isEmpty())
                script.cancelFileDialog(ModalBox::OpenFileDialog);
            else
                script.chooseFiles(c.chosen);
            // An empty message means that no box is expected, so no answer is queued for one.
            if (*c.message)
                script.answerMessageBox(1);
            wizard.lblRestore_Click();
            const auto boxes = script.shown(ModalBox::MessageBox);
            ASSERT_EQ(boxes.size(), *c.message ? 1u : 0u) << label;
            if (*c.message) {
                EXPECT_EQ(boxes[0].text, c.message);
                EXPECT_EQ(boxes[0].title, "Open Error");
            }
            EXPECT_EQ(script.shown(ModalBox::OpenFileDialog).at(0).title, "Select archive:");
        }
        EXPECT_FALSE(wizard.isLoaded()) << label;
        vd::CD_frmRestore& restore = vd::CD_frmRestore::instance();
        EXPECT_EQ(restore.isVisible(), c.restoreShown) << label;
        if (c.restoreShown) {
            EXPECT_EQ(restore.list().CellText(1, 2), "(WATCH LIST) Banks");
            // The backup wizard is gone by now, but the restore wizard holds the other form
            // disabled in its place until Quit.
            EXPECT_FALSE(m_other->isEnabled());
            restore.lblQuit_Click();
        }
        EXPECT_TRUE(m_other->isEnabled()) << label;
    }
}

// An archive that cannot be read is named in one box with the library's
// reason; the wizard closes, the other forms are enabled again, and the
// program goes on with its data unchanged.
TEST_F(BackupWizardMessages, archives_that_cannot_be_read_are_named_in_one_box_with_the_data_unchanged)
{
    for (const char* name : {"_A.vdd", "_B.vdd"})
        writeFile(QString("src/") + name, QByteArray(40000, name[1]));
    QProcess::execute("zip", {"-jq", path("out/whole.zip"), path("src/_A.vdd"), path("src/_B.vdd")});
    const QByteArray whole = readFile("out/whole.zip");
    writeFile("Data/Price Data/ASX/_A.vdd", "current a");
    // A zip archive ends with its directory and a closing record. Half the file has lost both; a
    // cut of 10 bytes leaves the entries whole but breaks that closing record; the last case never
    // was an archive. All three are turned down when the archive is opened, before any entry is
    // read.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"truncated", whole.left(whole.size() / 2), "Invalid zip file"},
        {"directory cut", whole.left(whole.size() - 10), "Invalid zip file"},
        {"not an archive", QByteArray(500, 'x'), "Invalid zip file"},
    };
    for (const auto& c : cases) {
        writeFile("out/damaged.zip", c.bytes);
        {
            ModalScript script;
            script.answerMessageBox(1);
            // Invoke shows the box itself and returns with the wizard closed, so the answer is
            // queued before the call.
            vd::CD_frmRestore::instance().Invoke(path("out/damaged.zip"));
            ASSERT_EQ(script.shown().size(), 1u) << c.name;
            EXPECT_EQ(script.shown().at(0).title, "Restore Error");
            EXPECT_EQ(script.shown().at(0).text, QString("The archive %1 cannot be opened: %2. Nothing was restored.")
                                                     .arg(path("out/damaged.zip"), c.error))
                << c.name;
        }
        EXPECT_FALSE(vd::CD_frmRestore::instance().isVisible()) << c.name;
        EXPECT_TRUE(m_other->isEnabled()) << c.name;
        // Only the file that was there before: _B.vdd, which is in the whole archive, has not
        // appeared.
        EXPECT_EQ(QDir(path("Data/Price Data/ASX")).entryList(QDir::Files), QStringList{"_A.vdd"}) << c.name;
        EXPECT_EQ(readFile("Data/Price Data/ASX/_A.vdd"), "current a") << c.name;
    }
}

namespace {
// Sets ARKBEL_WORKERS for as long as it lives.
class ZipWorkers {
public:
    // The old value is taken in the initialiser, before the body overwrites the variable. An
    // instance has to be made before the restore that is to run under its setting.
    explicit ZipWorkers(int workers) : m_saved(qgetenv("ARKBEL_WORKERS"))
    {
        qputenv("ARKBEL_WORKERS", QByteArray::number(workers));
    }
    ~ZipWorkers() { qputenv("ARKBEL_WORKERS", m_saved); }

private:
    QByteArray m_saved;
};

// Every file of a folder with its bytes.
std::map<QString, QByteArray> folderFiles(const QString& folder)
{
    // The map is ordered by name, so two folders with the same files compare equal in whatever
    // order they were written. Hidden files are included, so a leftover whose name begins with a
    // dot would show as a difference.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(folder + "/" + name);
        file.open(QIODevice::ReadOnly);
        files[name] = file.readAll();
    }
    return files;
}
} // namespace

// Restores the same archive once with one worker and once with eight, then compares the two price
// folders byte for byte. Work done in parallel must change neither which of two equal names wins
// nor what the files hold.
TEST_F(BackupWizard, restore_on_several_workers_writes_what_one_worker_writes)
{
    // 300 entries of mixed sizes, two of one name (the later must win), one
    // stored below a folder, one empty, and an information entry.
    QProcess::execute("python3", {"-c",
                                  "import sys,zipfile,random\n"
                                  "r=random.Random(7)\n"
                                  "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                                  "for i in range(300): z.writestr('_S%03d.vdd'%i, r.randbytes(r.choice([0,10,5000,70000])))\n"
                                  "z.writestr('_DUP.vdd','first')\n"
                                  "z.writestr('sub/_DUP.vdd','second')\n"
                                  "z.writestr('_E.vdd','')\n"
                                  "z.writestr('_S001.vdi','info')\n",
                                  path("out/many.zip")});
    // One result for each run: index 0 is from one worker, index 1 from eight.
    std::map<QString, QByteArray> written[2];
    const int workers[2] = {1, 8};
    for (int run = 0; run < 2; ++run) {
        const ZipWorkers limit(workers[run]);
        // Both runs start from the same folder, holding nothing but _KEPT.vdd. Otherwise files
        // from the first run could hide that the second one failed to write them.
        QDir(path("Data/Price Data/ASX")).removeRecursively();
        QDir().mkpath(path("Data/Price Data/ASX"));
        writeFile("Data/Price Data/ASX/_KEPT.vdd", "kept");
        vd::shell::ArkbelArchive archive;
        archive.Open(path("out/many.zip"));
        const QStringList names = archive.entryNames();
        std::vector<vd::shell::RestoreStep> steps;
        for (qint64 i = 0; i < names.size(); ++i)
            steps.push_back({i, names[i].endsWith(".vdi") ? vd::core().InfoPath : vd::core().PriceDataPath});
        vd::shell::restoreStaged(archive, steps, path("Data/Backup/Temp/Restore/"));
        archive.Close();
        written[run] = folderFiles(path("Data/Price Data/ASX"));
    }
    // The 300 numbered files plus _DUP.vdd, _E.vdd and _KEPT.vdd. The two _DUP entries end as one
    // file, and the .vdi entry goes to the information folder.
    EXPECT_EQ(written[0].size(), 300u + 3u);
    // The entry "sub/_DUP.vdd" is written under its bare name, which is why it meets the first
    // _DUP.vdd.
    EXPECT_EQ(written[0]["_DUP.vdd"], "second");
    EXPECT_EQ(written[0]["_KEPT.vdd"], "kept");
    EXPECT_TRUE(written[0] == written[1]);
    EXPECT_EQ(readFile("Data/Info/ASX/_S001.vdi"), "info");
    EXPECT_FALSE(QDir(path("Data/Backup/Temp/Restore")).exists());
}

TEST_F(BackupWizard, restore_on_several_workers_reports_the_first_failing_entry_and_writes_nothing)
{
    // Entry 2 has a name that leaves the folder, entry 5 a wrong checksum.
    QProcess::execute("python3", {"-c",
                                  "import sys,zipfile\n"
                                  "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                  "for i in range(8): z.writestr('../_B.vdd' if i==2 else '_A%d.vdd'%i, "
                                  "('damaged%d' if i==5 else 'data%d')%i)\n",
                                  path("out/bad.zip")});
    QByteArray bytes = readFile("out/bad.zip");
    // The entries are stored uncompressed, so the text can be found as it is. The replacement has
    // the same length, which keeps sizes and offsets right and leaves just the checksum of entry 5
    // wrong.
    bytes.replace("damaged5", "DAMAGED5");
    writeFile("out/bad.zip", bytes);
    writeFile("Data/Price Data/ASX/_A0.vdd", "current");
    QString failures[2];
    const int workers[2] = {1, 8};
    for (int run = 0; run < 2; ++run) {
        const ZipWorkers limit(workers[run]);
        vd::shell::ArkbelArchive archive;
        archive.Open(path("out/bad.zip"));
        std::vector<vd::shell::RestoreStep> steps;
        // Counting down from 7 makes entry 5 the third step and entry 2 the sixth. The failure to
        // be reported is therefore the checksum of entry 5, even if another worker meets the bad
        // name of entry 2 sooner.
        for (qint64 i = 7; i >= 0; --i) // the steps' order, not the archive's, decides
            steps.push_back({i, vd::core().PriceDataPath});
        try {
            vd::shell::restoreStaged(archive, steps, path("Data/Backup/Temp/Restore/"));
        } catch (const vd::UnusablePlace& failure) {
            // Stays empty if nothing is thrown, and then the comparison with the expected text
            // below fails.
            failures[run] = failure.text();
        }
        archive.Close();
        // _A0.vdd is a sound entry of the archive, yet the folder still holds only the old file of
        // that name with its old text.
        EXPECT_EQ(QDir(path("Data/Price Data/ASX")).entryList(QDir::Files), QStringList{"_A0.vdd"});
        EXPECT_EQ(readFile("Data/Price Data/ASX/_A0.vdd"), "current");
    }
    EXPECT_EQ(failures[0],
              QString("Nothing can be restored from the archive %1: Error occured during extract.").arg(path("out/bad.zip")));
    // Eight workers have to give the same message as one, whichever of them fails first in time.
    EXPECT_EQ(failures[1], failures[0]);
}

// A restore cut short at any of its file steps leaves the portfolio's three
// files all old or all restored once the next load has settled the folder,
// and that folder then holds the three files alone.
TEST_F(BackupWizard, a_restore_cut_short_at_any_step_leaves_the_old_or_the_restored_portfolio)
{
    QProcess::execute("python3", {"-c",
                                  "import sys,zipfile\n"
                                  "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                  "for e in ('vdp','vde','vdt'): z.writestr('Portfolio.'+e, 'restored '+e)\n"
                                  "z.writestr('_BHP.vdd','prices')\n",
                                  path("out/portfolio.zip")});
    const QStringList extensions = {"vdp", "vde", "vdt"};
    const QString folder = "Data/Portfolio Data/ASX/";
    // "old" or "restored" when the three files are all of that state.
    const auto portfolioState = [&]() -> QString {
        // Takes the first word of each file: "restored vdp" gives "restored" and "old vdp" gives
        // "old". A set with one member means that the three files agree.
        QSet<QString> states;
        for (const QString& e : extensions)
            states << QString::fromUtf8(readFile(folder + "Portfolio." + e)).section(' ', 0, 0);
        return states.size() == 1 ? *states.begin() : "mixed";
    };
    // A type of its own, so that the catch below takes just the planned cut and any other
    // exception still fails the test.
    struct CutShort {};
    // Its destructor puts the real file steps back however the test ends, also when an ASSERT
    // returns from the middle of the loop, so the hook cannot outlive the locals it refers to.
    struct RealSteps {
        ~RealSteps() { vd::seams().Files = vd::FileSteps::real(); }
    } realStepsAfter;
    QSet<QString> seen;
    // The number of steps is not known beforehand, so the loop cuts one step later each time until
    // a restore runs through. Were a restore to take 12 steps, round 13 would be the first without
    // a cut and would end the loop.
    for (int cut = 1;; ++cut) {
        QDir(path(folder)).removeRecursively();
        QDir().mkpath(path(folder));
        for (const QString& e : extensions)
            writeFile(folder + "Portfolio." + e, "old " + e.toUtf8());
        int steps = 0;
        vd::seams().Files = vd::testing_steps::beforeEachStep([&] {
            // Thrown before the step is carried out, so cut 1 stops the restore with none of its
            // counted steps done.
            if (++steps == cut)
                throw CutShort{};
        });
        vd::shell::ArkbelArchive archive;
        archive.Open(path("out/portfolio.zip"));
        std::vector<vd::shell::RestoreStep> restoreSteps;
        const QStringList names = archive.entryNames();
        for (qint64 i = 0; i < names.size(); ++i)
            restoreSteps.push_back({i, names[i].endsWith(".vdd") ? vd::core().PriceDataPath : vd::core().PortfolioPath});
        bool finished = true;
        try {
            vd::shell::restoreStaged(archive, restoreSteps, path("Data/Backup/Temp/Restore/"));
        } catch (const CutShort&) {
            finished = false;
        }
        archive.Close();
        // The real steps return before the folder is settled. In the round that finishes, the
        // count is still below the cut, so steps taken while settling could otherwise reach it and
        // throw.
        vd::seams().Files = vd::FileSteps::real();
        {
            // The next start: a restore cut short after its commit is finished.
            ModalScript script;
            // A box is expected only when the cut left a staging folder behind, so an answer is
            // queued only then.
            if (QDir(path("Data/Backup/Temp/Restore")).exists())
                script.answerMessageBox(1);
            vd::shell::settleInterruptedRestore(path("Data/Backup/Temp/Restore/"));
        }
        // Runs after the restore has been settled, since what is looked at below is the state the
        // next load of the portfolio would find.
        vd::modPortfolioIO::settleInterruptedSave();
        const QString state = portfolioState();
        EXPECT_TRUE(state == "old" || state == "restored") << "cut before step " << cut << ": " << state.toStdString();
        // Hidden files count too, so any temporary or marker file left beside the three would
        // raise the number.
        EXPECT_EQ(QDir(path(folder)).entryList(QDir::Files | QDir::Hidden).size(), 3) << "cut before step " << cut;
        seen << state;
        if (finished) {
            EXPECT_EQ(state, "restored");
            EXPECT_EQ(readFile("Data/Price Data/ASX/_BHP.vdd"), "prices");
            break;
        }
        // Keeps a restore that fails to finish from looping without end.
        ASSERT_LT(cut, 100) << "the restore never finished";
    }
    // Both outcomes have to occur. If the cuts had given only one of them, they would not have
    // covered both sides of the commit.
    EXPECT_TRUE(seen == (QSet<QString>{"old", "restored"}));
}

namespace {
// The files of a restore across five data folders: the archive entry, the
// data folder it goes to (below the installation), and the row kind's folder in the core.
struct RestoredFile {
    // Serves both as the name of the entry in the archive and as the name of the file in its
    // folder.
    const char* name;
    const char* folder;
    // A pointer to the member and not its value: the table is built once, while the core's paths
    // are set anew by each test's SetUp.
    QString vd::CoreContext::*path;
};
// The order matters. The archive is written in this order, and restore() takes the folder for
// entry i from row i.
const RestoredFile kRestoredFiles[] = {
    {"_A.vdd", "Data/Price Data/ASX/", &vd::CoreContext::PriceDataPath},
    {"_B.vdd", "Data/Price Data/ASX/", &vd::CoreContext::PriceDataPath},
    {"_A.vdi", "Data/Info/ASX/", &vd::CoreContext::InfoPath},
    {"Banks.vdl", "Data/Watch Lists/ASX/", &vd::CoreContext::WatchListPath},
    {"list_0.vd_", "Data/Settings/", &vd::CoreContext::SettingsPath},
    {"Portfolio.vde", "Data/Portfolio Data/ASX/", &vd::CoreContext::PortfolioPath},
    {"Portfolio.vdp", "Data/Portfolio Data/ASX/", &vd::CoreContext::PortfolioPath},
    {"Portfolio.vdt", "Data/Portfolio Data/ASX/", &vd::CoreContext::PortfolioPath},
};

// Builds on one archive with an entry for each row of the table. Files start as "old" plus their
// name and are restored as "restored" plus their name, so the first word of a file tells which
// side it is on. The tests either stop a restore or lay out by hand what a stopped one leaves,
// then let settleInterruptedRestore deal with it as the next start would.
class InterruptedRestore : public BackupWizard {
protected:
    void SetUp() override
    {
        BackupWizard::SetUp();
        QString script = "import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\n";
        for (const RestoredFile& file : kRestoredFiles)
            script += QString("z.writestr('%1', 'restored %1')\n").arg(file.name);
        QProcess::execute("python3", {"-c", script, path("out/all.zip")});
    }
    void writeOldFiles()
    {
        for (const RestoredFile& file : kRestoredFiles)
            writeFile(QString(file.folder) + file.name, QByteArray("old ") + file.name);
    }
    // Runs the restore of every entry of the archive; whether any was put in place.
    bool restore()
    {
        vd::shell::ArkbelArchive archive;
        archive.Open(path("out/all.zip"));
        std::vector<vd::shell::RestoreStep> steps;
        const QStringList names = archive.entryNames();
        for (qint64 i = 0; i < names.size(); ++i)
            steps.push_back({i, vd::core().*kRestoredFiles[i].path});
        // The result is kept until the archive is closed. It is true if at least one entry was put
        // in place, also when others were left out.
        const bool restored = vd::shell::restoreStaged(archive, steps, staging());
        archive.Close();
        return restored;
    }
    // "old" or "restored" when every file is of that state, else "mixed".
    QString dataState() const
    {
        // Collects the first word of each file, as "old" from "old _A.vdd". More than one distinct
        // word means that the restore was left half done.
        QSet<QString> states;
        for (const RestoredFile& file : kRestoredFiles)
            states << QString::fromUtf8(readFile(QString(file.folder) + file.name)).section(' ', 0, 0);
        return states.size() == 1 ? *states.begin() : "mixed";
    }
    // Files in the data folders that are none of the restored ones.
    QStringList leftovers() const
    {
        // Lists folders and hidden files as well, so staged copies and temporary names are found
        // too. Several rows share a folder, which is then visited more than once; this is why
        // duplicates are removed at the end.
        QStringList found;
        for (const RestoredFile& file : kRestoredFiles)
            for (const QString& name : QDir(path(file.folder)).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot))
                if (std::none_of(std::begin(kRestoredFiles), std::end(kRestoredFiles),
                                 [&](const RestoredFile& f) { return name == f.name; }))
                    found << QString(file.folder) + name;
        found.removeDuplicates();
        return found;
    }
    // Ends in a slash, so the tests can append the name of a staged subfolder directly, as in
    // staging() + "1".
    QString staging() const { return path("Data/Backup/Temp/Restore/"); }
};
} // namespace

// A restore killed before any one of its file steps: the next start finishes
// it (once committed) or undoes it (before), says once which, and every
// restored folder then holds all the old files or all the restored ones,
// with nothing of the restore left behind.
TEST_F(InterruptedRestore, a_restore_killed_at_each_file_step_is_finished_or_undone_at_the_next_start)
{
    writeOldFiles();
    int steps = 0;
    // A first restore without a kill, just to count the steps. The count gives the range of the
    // loop below.
    vd::seams().Files = vd::testing_steps::beforeEachStep([&steps] { ++steps; });
    restore();
    vd::seams().Files = vd::FileSteps::real();
    const int stepsOfOneRestore = steps;
    // At least one step for each of the eight files and three more, so 11. A smaller count would
    // mean that file changes bypass the hook and the kills miss them.
    ASSERT_GE(stepsOfOneRestore, int(std::size(kRestoredFiles)) + 3);
    ASSERT_EQ(dataState(), "restored");

    const QString completed = "The restore that was interrupted has been completed.";
    const QString undone = "The restore that was interrupted was undone; your data is as it was before it.";
    int seen[2] = {0, 0};
    // Runs one past the last step. In that extra round no kill happens, and the restore has to end
    // normally with nothing left to settle.
    for (int killAt = 1; killAt <= stepsOfOneRestore + 1; ++killAt) {
        SCOPED_TRACE(testing::Message() << "killed before step " << killAt);
        writeOldFiles();
        // A real process is killed, so no destructor or catch block gets to tidy up. What the
        // parent then finds is only what had reached the disk, as after a crash of the program.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            qputenv("ARKBEL_WORKERS", "1");
            vd::seams().Files = vd::testing_steps::killedBeforeStep(killAt);
            // The child leaves through _exit on both paths. Returning would let it run the
            // fixture's TearDown and the remaining tests as a second copy of the test program.
            try {
                restore();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = killAt <= stepsOfOneRestore;
        // Ties the end of the child to the round: ended by a signal in each round up to the last
        // step, and a normal exit in the extra one.
        ASSERT_EQ(WIFSIGNALED(status), killed) << "exit status " << WEXITSTATUS(status);

        // Killed only before the last flush, every change was made: nothing is left to finish.
        const bool workLeft = !QDir(staging()).isEmpty();
        // With 20 steps, for example, kills before steps 1 to 19 leave something in the staging
        // folder, while the kill before step 20 and the unkilled round 21 leave nothing.
        EXPECT_EQ(workLeft, killAt < stepsOfOneRestore);
        ModalScript script;
        if (workLeft)
            script.answerMessageBox(1);
        vd::shell::settleInterruptedRestore(staging());
        const QString state = dataState();
        ASSERT_TRUE(state == "old" || state == "restored") << state.toStdString();
        ++seen[state == "restored" ? 1 : 0];
        const auto boxes = script.shown(ModalBox::MessageBox);
        ASSERT_EQ(boxes.size(), workLeft ? 1u : 0u);
        if (workLeft) {
            // The text has to match what the files show: completed if they hold the restored
            // content, undone if they hold the old one.
            EXPECT_EQ(boxes[0].text, state == "restored" ? completed : undone);
            EXPECT_EQ(boxes[0].title, "Interrupted Restore");
        }
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_FALSE(QDir(staging()).exists());
    }
    EXPECT_GT(seen[0], 0);
    // The round without a kill accounts for one restored result by itself. More than one shows
    // that a killed restore ended restored as well.
    EXPECT_GT(seen[1], 1);
    // Told once: a second start finds nothing.
    ModalScript script;
    vd::shell::settleInterruptedRestore(staging());
    EXPECT_TRUE(script.shown().empty());
}

// A link swapped in while a restore runs, once its first staged folder
// exists: the restore goes on in the folders it opened, so no folder
// outside is emptied, no file planted outside reaches a data folder and no
// file outside is written.
TEST_F(InterruptedRestore, a_link_swapped_in_mid_restore_leads_nowhere)
{
    const QString outside = root() + "-outside";
    // One file for each place where a staged or restored _A.vdd would be looked for through the
    // link: /Restore/1/_A.vdd if Temp is swapped, /1/_A.vdd if Restore is, and /_A.vdd if the
    // price folder is. The keep files would show an emptied folder.
    const QStringList plantedFiles = {"/Restore/1/_A.vdd", "/1/_A.vdd", "/_A.vdd", "/keep.txt", "/Restore/keep.txt"};
    for (const QString& swapped : {QString("Data/Backup/Temp"), QString("Data/Price Data/ASX"), QString("Data/Backup/Temp/Restore")}) {
        SCOPED_TRACE(swapped.toStdString());
        // Each round builds everything anew, including the ".moved" name, which has to be free for
        // the rename in the hook.
        QDir(outside).removeRecursively();
        QDir(path(swapped + ".moved")).removeRecursively();
        QDir(path("Data/Backup/Temp")).removeRecursively();
        QDir().mkpath(path("Data/Price Data/ASX"));
        writeOldFiles();
        // What an attacker planted outside: a staged-looking file, a file to keep, a price file.
        QDir().mkpath(outside + "/Restore/1");
        QDir().mkpath(outside + "/1");
        for (const QString& planted : plantedFiles) {
            QFile file(outside + planted);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("planted");
        }
        bool swappedIn = false;
        vd::seams().Files = vd::testing_steps::beforeEachStep([&] {
            // Waits until the first numbered staging folder exists, so the restore has already
            // opened its folders, and then swaps only once.
            if (swappedIn || !QDir(staging() + "1").exists())
                return;
            // The real folder is moved aside, not deleted, so that a restore holding it open can
            // go on in it. The link is made only if the rename worked, because the name has to be
            // free.
            swappedIn = QDir().rename(path(swapped), path(swapped + ".moved")) && QFile::link(outside, path(swapped));
        });
        restore();
        vd::seams().Files = vd::FileSteps::real();
        // Without the swap the round would prove nothing, so it is required and not just expected.
        ASSERT_TRUE(swappedIn);
        for (const QString& planted : plantedFiles) {
            QFile file(outside + planted);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == "planted") << planted.toStdString();
        }
        // The four planted names at the top: Restore, 1, _A.vdd and keep.txt. A fifth would be
        // something the restore had put there.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 4);
        // The restored files went where the restore opened the folders.
        const QString prices = swapped == "Data/Price Data/ASX" ? swapped + ".moved/" : QString("Data/Price Data/ASX/");
        EXPECT_EQ(readFile(prices + "_A.vdd"), "restored _A.vdd");
        EXPECT_EQ(readFile("Data/Watch Lists/ASX/Banks.vdl"), "restored Banks.vdl");
        // Takes the link away and moves the real folder back, so the next round starts from an
        // ordinary installation.
        QFile::remove(path(swapped));
        QDir().rename(path(swapped + ".moved"), path(swapped));
    }
    QDir(outside).removeRecursively();
}

// A commit marker planted in the staging folder moves nothing outside the
// installation's folders, nor through a link: one naming a folder outside
// is discarded with its staged files, the reason named; one naming a linked
// folder is finished without the entries bound there, which are named; one
// that cannot be finished at all is set aside. Each is told in one box, and
// the next start finds nothing.
TEST_F(InterruptedRestore, a_planted_marker_moves_no_file_outside_or_through_a_link)
{
    const QString outside = root() + "-outside";
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::link(outside, path("Data/Linked")));
    // In these markers a line with ">" names a folder relative to the installation, and the lines
    // with "+" after it name the entries to move there. The cases break one rule each: the folder
    // leads out, is absolute or holds a tab, an entry has no folder before it or holds a
    // separator, a line starts with another sign, or the folder is a link.
    const struct {
        const char* marker;
        const char* says;
    } cases[] = {
        {">../outside\n+_A.vdd", "was undone, since its record was not one this program writes: it names \"../outside\", "
                                 "which leads out of its folder through \"..\""},
        {">/tmp\n+_A.vdd", "it names \"/tmp\", which is an absolute path"},
        {">Data/../../outside\n+_A.vdd", "which leads out of its folder"},
        {">Data/Price\tData/ASX\n+_A.vdd", "which has a part that holds a control character"},
        {"+_A.vdd", "it holds a line this program does not write"},
        {">Data/Price Data/ASX\n+../_A.vdd", "it names \"../_A.vdd\", which holds the folder separator"},
        {">Data/Price Data/ASX\n-_B.vdd", "it holds a line this program does not write"},
        {">Data/Linked\n+_A.vdd", "has been completed, except for these entries, which were not restored:\n_A.vdd: "
                                  "The folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        writeOldFiles();
        QDir(staging()).removeRecursively();
        // The staged file is there in each case, so a marker that was wrongly obeyed would have
        // something to move.
        writeFile("Data/Backup/Temp/Restore/1/_A.vdd", "planted");
        writeFile("Data/Backup/Temp/Restore/Restore.commit", c.marker);
        ModalScript script;
        script.answerMessageBox(1);
        vd::shell::settleInterruptedRestore(staging());
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::HasSubstr(c.says));
        // Also true of the last case, where the restore is finished: its single entry was bound
        // for the linked folder and was left out.
        EXPECT_EQ(dataState(), "old");
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        EXPECT_FALSE(QFile::exists(root() + "/_A.vdd"));
        EXPECT_FALSE(QDir(staging()).exists());
        // No answer is queued for the second start, because no box may come.
        ModalScript again;
        vd::shell::settleInterruptedRestore(staging());
        EXPECT_TRUE(again.shown().empty()) << "told once";
    }
    QFile::remove(path("Data/Linked"));
    QDir(outside).removeRecursively();
}

// A committed restore that cannot be finished (its staged folder is a file)
// is set aside after one box naming where, never met again.
TEST_F(InterruptedRestore, a_committed_restore_that_cannot_be_finished_is_set_aside_after_one_box)
{
    writeOldFiles();
    // Folder 1 of the staging area is where the entries of the marker's first folder are looked
    // for. A file in its place makes the restore impossible to finish although the marker itself
    // is well formed.
    writeFile("Data/Backup/Temp/Restore/1", "not a folder");
    writeFile("Data/Backup/Temp/Restore/Restore.commit", ">Data/Price Data/ASX\n+_A.vdd");
    // The first start reports the trouble and moves the staging folder away; the second must find
    // nothing to report.
    for (int start = 1; start <= 2; ++start) {
        ModalScript script;
        if (start == 1)
            script.answerMessageBox(1);
        vd::shell::settleInterruptedRestore(staging());
        ASSERT_EQ(script.shown().size(), start == 1 ? 1u : 0u) << "start " << start;
        if (start == 1) {
            EXPECT_THAT(script.shown()[0].text.toStdString(),
                        ::testing::HasSubstr("could not be completed; nothing more of it will be restored. Its files "
                                             "have been set aside in"));
        }
    }
    EXPECT_FALSE(QDir(staging()).exists());
    // Exactly one folder after two starts, so the second start did not set anything aside again.
    EXPECT_EQ(QDir(path("Data/Backup/Temp")).entryList({"Restore.damaged-*"}, QDir::Dirs).size(), 1);
    EXPECT_EQ(dataState(), "old");
}

// A restore that cannot put an entry in place (a folder stands at its
// name) restores the rest, names in one box what was not restored, and
// leaves nothing for the next start.
TEST_F(InterruptedRestore, an_entry_that_cannot_be_put_in_place_is_left_out_and_named_in_one_box)
{
    writeOldFiles();
    QFile::remove(path("Data/Price Data/ASX/_B.vdd"));
    // A folder with something in it cannot be replaced by moving a file onto its name, so putting
    // _B.vdd in place fails while the other entries go through.
    ASSERT_TRUE(QDir().mkpath(path("Data/Price Data/ASX/_B.vdd/inner")));
    {
        ModalScript script;
        script.answerMessageBox(1);
        // True because other entries were put in place, even though this one was not.
        EXPECT_TRUE(restore());
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title, "Restore Incomplete");
        EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::HasSubstr("were not restored:\n"));
        EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::HasSubstr("_B.vdd: it cannot be put in place"));
    }
    EXPECT_EQ(readFile("Data/Price Data/ASX/_A.vdd"), "restored _A.vdd");
    EXPECT_EQ(readFile("Data/Info/ASX/_A.vdi"), "restored _A.vdi");
    // The obstacle itself is left as it was, with its content.
    EXPECT_TRUE(QFileInfo(path("Data/Price Data/ASX/_B.vdd/inner")).isDir());
    EXPECT_FALSE(QDir(staging()).exists());
    ModalScript next;
    vd::shell::settleInterruptedRestore(staging());
    EXPECT_TRUE(next.shown().empty()) << "nothing left for the next start";
}

// A restore none of whose entries can be put in place (a folder stands at
// every name) restored nothing: one box says so, with each entry, and the
// caller is told, so that it does not start the program again for it.
TEST_F(InterruptedRestore, a_restore_that_puts_no_entry_in_place_says_that_nothing_was_restored)
{
    writeOldFiles();
    // Does for each name what the test before does for one, so that no entry can be put in place
    // and the result turns to false.
    for (const RestoredFile& file : kRestoredFiles) {
        QFile::remove(path(QString(file.folder) + file.name));
        ASSERT_TRUE(QDir().mkpath(path(QString(file.folder) + file.name + "/inner")));
    }
    ModalScript script;
    script.answerMessageBox(1);
    // The box is titled "Restore Error" here, not "Restore Incomplete" as when some of the entries
    // were restored.
    EXPECT_FALSE(restore());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Restore Error");
    EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::HasSubstr("_B.vdd: it cannot be put in place"));
    EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::EndsWith("Nothing was restored."));
    EXPECT_FALSE(QDir(staging()).exists());
}

// A committed restore whose staged entry is not a plain file (a link to a
// file outside, a folder) moves that entry nowhere: the rest is finished,
// the file it would have replaced stays, and the start says once which
// entry was left out instead of reporting the restore completed.
TEST_F(InterruptedRestore, a_staged_entry_that_is_not_a_plain_file_is_left_out_and_reported_once)
{
    const QString outside = root() + "-outside";
    QDir().mkpath(outside);
    {
        QFile victim(outside + "/victim");
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("outside");
    }
    const struct {
        const char* what;
        // Receives the full path where the staged entry is expected and puts something there that
        // is not a plain file.
        std::function<void(const QString& at)> plant;
    } planted[] = {
        {"a link", [&](const QString& at) { ASSERT_TRUE(QFile::link(outside + "/victim", at)); }},
        {"a folder", [&](const QString& at) { ASSERT_TRUE(QDir().mkpath(at + "/inner")); }},
    };
    for (const auto& entry : planted) {
        SCOPED_TRACE(entry.what);
        writeOldFiles();
        QDir(staging()).removeRecursively();
        writeFile("Data/Backup/Temp/Restore/1/_A.vdd", "restored _A.vdd");
        QDir().mkpath(staging() + "1");
        entry.plant(staging() + "1/_B.vdd");
        // A committed marker with one sound entry and one that is not a plain file, both bound for
        // the price folder.
        writeFile("Data/Backup/Temp/Restore/Restore.commit", ">Data/Price Data/ASX\n+_A.vdd\n+_B.vdd");
        ModalScript script;
        script.answerMessageBox(1);
        vd::shell::settleInterruptedRestore(staging());
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::HasSubstr("were not restored"));
        EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::HasSubstr("_B.vdd"));
        EXPECT_EQ(readFile("Data/Price Data/ASX/_A.vdd"), "restored _A.vdd");
        EXPECT_EQ(readFile("Data/Price Data/ASX/_B.vdd"), "old _B.vdd");
        EXPECT_TRUE(QFileInfo(path("Data/Price Data/ASX/_B.vdd")).isFile());
        // isFile() follows links, so a link to the victim would pass the check before this one.
        // Only this check shows that the staged link was not moved into the data folder.
        EXPECT_FALSE(QFileInfo(path("Data/Price Data/ASX/_B.vdd")).isSymLink());
        EXPECT_FALSE(QDir(staging()).exists());
        ModalScript again;
        vd::shell::settleInterruptedRestore(staging());
        EXPECT_TRUE(again.shown().empty()) << "reported once";
    }
    // Neither round may have changed the file that the staged link pointed to.
    QFile victim(outside + "/victim");
    EXPECT_TRUE(victim.open(QIODevice::ReadOnly) && victim.readAll() == "outside");
    QDir(outside).removeRecursively();
}

// A backup killed before each file step of placing its archive over the one
// the user chose to replace: the chosen file is the old archive or the new
// one, and a copy a kill left beside it is gone after the next start, or
// after the next backup, to another name; the next start leaves nothing of
// the backup in the staging folder.
TEST_F(BackupWizard, a_killed_backup_leaves_no_copy_in_the_users_folder_after_the_next_start_or_backup)
{
    writeFile("Data/Price Data/ASX/_BHP.vdd", QByteArray(5000, 'b'));
    // One complete price data backup from opening the wizard to closing it. The overwrite question
    // comes only when the chosen name is already taken, and an answer is queued only for that
    // case.
    const auto backUp = [this](const QString& to, bool replaces) {
        vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
        wizard.Show();
        ModalScript script;
        script.chooseSaveFile(path(to));
        if (replaces)
            script.answerMessageBox(6);
        wizard.lblBackupPriceData_Click();
        wizard.Unload();
    };
    // Looks for the copies a backup makes beside the chosen file before it takes that name,
    // including hidden ones.
    const auto copiesLeft = [this] { return QDir(path("out")).entryList({"*.copying"}, QDir::AllEntries | QDir::Hidden); };
    int steps = 0;
    writeFile("out/Prices.zip", "old");
    // A first backup without a kill counts the steps, which sets the range for the kills below.
    vd::seams().Files = vd::testing_steps::beforeEachStep([&steps] { ++steps; });
    backUp("out/Prices.zip", true);
    vd::seams().Files = vd::FileSteps::real();
    ASSERT_EQ(zipCheck(path("out/Prices.zip")), "None ['_BHP.vdd']");

    int leftBehind = 0;
    for (int killAt = 1; killAt <= steps; ++killAt) {
        SCOPED_TRACE(testing::Message() << "killed before step " << killAt);
        writeFile("out/Prices.zip", "old");
        // The backup runs in a child process that is killed there, so the parent sees what a crash
        // leaves on the disk.
        ASSERT_TRUE(vd::testing_steps::killedBeforeStepInChild(killAt, [&] { backUp("out/Prices.zip", true); }));
        const QByteArray placed = readFile("out/Prices.zip");
        // Either the old content untouched or a complete new archive. A partly written file would
        // match neither.
        EXPECT_TRUE(placed == "old" || zipCheck(path("out/Prices.zip")) == "None ['_BHP.vdd']");
        // Summed over all rounds, since a copy is left behind only by kills at certain steps.
        leftBehind += copiesLeft().size();
        // Odd rounds settle things by the next start, even rounds by the next backup. The latter
        // saves to another name, so the copy has to be found in the folder and cannot simply be
        // overwritten.
        if (killAt % 2 == 1) {
            vd::shell::removeBackupLeftoversAtStart(path("Data/Backup/Temp"));
            EXPECT_EQ(QDir(path("Data/Backup/Temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList());
        } else {
            backUp("out/Other.zip", false);
            EXPECT_EQ(zipCheck(path("out/Other.zip")), "None ['_BHP.vdd']");
            QFile::remove(path("out/Other.zip"));
        }
        EXPECT_EQ(copiesLeft(), QStringList());
    }
    EXPECT_GT(leftBehind, 0) << "some kill fell between the copy's naming and its rename";
}

TEST_F(BackupWizard, a_move_that_fails_keeps_the_temporary_archive_and_the_backup_date)
{
    writeFile("Data/Portfolio Data/ASX/Portfolio.vde", "p");
    vd::modSettings::record().General.BackUpDate = "1/02/2004";
    vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
    wizard.Show();
    wizard.findChild<QCheckBox*>("chkPortfolio")->setChecked(true);
    {
        ModalScript script;
        // The first name lies in a folder that does not exist. After the error box the save dialog
        // comes again and is cancelled, which makes three modals with the box at index 1.
        script.chooseSaveFile(path("no such folder/All.zip")).answerMessageBox(1).cancelFileDialog(ModalBox::SaveFileDialog);
        wizard.RUN_GeneralBackup();
        ASSERT_EQ(script.shown().size(), 3u);
        EXPECT_EQ(script.shown().at(1).title, "Backup Error");
        EXPECT_EQ(script.shown().at(1).text, "The folder " + path("no such folder") +
                                                 " does not exist; it is not used. The archive was not saved there.");
    }
    EXPECT_EQ(vd::modSettings::record().General.BackUpDate, "1/02/2004");
    // The temporary archive is still whole after the failed placing and the cancelled dialog.
    EXPECT_EQ(zipCheck(stagedArchive("TEMP_Backup.zip")), "None ['Portfolio.vde']");
}

// The staging folder planted as a link to a folder outside: every backup is
// refused with the reason before it touches anything, and the files out
// there, the temporary archives' namesakes among them, survive.
TEST_F(BackupWizard, a_staging_folder_reached_through_a_link_is_refused_and_the_files_outside_survive)
{
    const QTemporaryDir outside;
    // Three of these bear the names of the temporary archives. A backup that wrote or deleted
    // through the link would hit them in particular.
    const QStringList outsideFiles{"keep.txt", "TEMP_Backup.zip", "TEMP_PriceDataBackup.zip", "TEMP_InfoBackup.zip"};
    for (const QString& name : outsideFiles) {
        QFile file(outside.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("outside " + name.toUtf8());
    }
    writeFile("Data/Portfolio Data/ASX/Portfolio.vde", "p");
    writeFile("Data/Price Data/ASX/_BHP.vdd", "b");
    writeFile("Data/Info/ASX/_BHP.vdi", "i");
    // The real folder goes first, as the link needs the name to be free.
    QDir(path("Data/Backup/Temp")).removeRecursively();
    ASSERT_TRUE(QFile::link(outside.path(), path("Data/Backup/Temp")));
    vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
    wizard.Show();
    // With nothing ticked the refusal still comes, and not "Nothing to Backup": the folder is
    // checked before the selection.
    const struct {
        const char* what;
        bool portfolioTicked;
        void (vd::CD_frmBackup::*button)();
    } cases[] = {
        {"general backup, nothing ticked", false, &vd::CD_frmBackup::lblBackup_Click},
        {"general backup of the portfolios", true, &vd::CD_frmBackup::lblBackup_Click},
        {"price data backup", false, &vd::CD_frmBackup::lblBackupPriceData_Click},
        {"information backup", false, &vd::CD_frmBackup::lblBackupInfo_Click},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same wizard serves all cases, so the tick is set or cleared each time and does not
        // carry over.
        wizard.findChild<QCheckBox*>("chkPortfolio")->setChecked(c.portfolioTicked);
        {
            ModalScript script; // one box, naming the folder and why: nothing is backed up
            script.answerMessageBox(1);
            (wizard.*c.button)();
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown().at(0).title, "Backup Error");
            EXPECT_THAT(script.shown().at(0).text.toStdString(),
                        testing::HasSubstr("is a symbolic link or not a folder; it is not used."));
        }
        // Both lists are sorted by the same rule, so the comparison does not depend on the order
        // in which the folder was listed.
        QStringList found = QDir(outside.path()).entryList(QDir::Files | QDir::Hidden);
        found.sort();
        QStringList expected = outsideFiles;
        expected.sort();
        EXPECT_EQ(found, expected);
        for (const QString& name : outsideFiles) {
            QFile file(outside.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == "outside " + name.toUtf8()) << name.toStdString();
        }
    }
    EXPECT_EQ(vd::modSettings::record().General.BackUpDate, "");
    wizard.Unload();
}

// A chosen archive name that is a folder, or a place that cannot be
// written: one box names the place and the system's reason, nothing there
// changes, the save dialog comes again (here cancelled), the temporary
// archive stays staged and the backup does not count.
TEST_F(BackupWizard, a_chosen_name_that_cannot_take_the_archive_is_named_in_one_box_and_nothing_changes)
{
    writeFile("Data/Portfolio Data/ASX/Portfolio.vde", "p");
    // Writing this file also makes a folder named Backup.zip, which then stands at the name the
    // user chooses.
    writeFile("out/Backup.zip/keep.txt", "kept");
    // No new file can be made in /proc, not even by an administrator, so the second case fails
    // whoever runs the test. Its cause is left open because the wording comes from the system.
    const struct {
        const char* what;
        QString chosen;
        const char* cause; // empty: whatever the system says
    } cases[] = {
        {"a folder at the name", path("out/Backup.zip"), "it is a folder"},
        {"a place that cannot be written", "/proc/Backup.zip", ""},
    };
    vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
    wizard.Show();
    wizard.findChild<QCheckBox*>("chkPortfolio")->setChecked(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            ModalScript script;
            script.chooseSaveFile(c.chosen).answerMessageBox(1).cancelFileDialog(ModalBox::SaveFileDialog);
            wizard.RUN_GeneralBackup();
            const auto boxes = script.shown(ModalBox::MessageBox);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, "Backup Error");
            const QString start = "The file " + c.chosen + " cannot be written: ";
            const QString end = ". The archive was not saved there.";
            // The box has to be longer than its fixed beginning and end together; otherwise it
            // would name no cause between them.
            EXPECT_TRUE(boxes[0].text.startsWith(start) && boxes[0].text.endsWith(end)
                        && boxes[0].text.size() > start.size() + end.size())
                << boxes[0].text.toStdString();
            if (*c.cause) {
                EXPECT_EQ(boxes[0].text, start + c.cause + end);
            }
            // The dialog came twice: once for the chosen name and again after the error, where it
            // is cancelled.
            EXPECT_EQ(script.shown(ModalBox::SaveFileDialog).size(), 2u);
        }
        EXPECT_EQ(vd::modSettings::record().General.BackUpDate, "");
        EXPECT_EQ(zipCheck(stagedArchive("TEMP_Backup.zip")), "None ['Portfolio.vde']");
    }
    // Nothing but the planted folder, so no half-made copy was left beside the chosen name.
    EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Backup.zip"});
    EXPECT_EQ(readFile("out/Backup.zip/keep.txt"), "kept");
    EXPECT_FALSE(QFile::exists("/proc/Backup.zip"));
    wizard.Unload();
}

// The temporary archive removed by another program while the save dialog
// waits: one box says so, nothing is placed and the backup does not count.
TEST_F(BackupWizard, a_temporary_archive_gone_before_its_placing_is_told_and_the_backup_does_not_count)
{
    writeFile("Data/Portfolio Data/ASX/Portfolio.vde", "p");
    const QString staged = stagedArchive("TEMP_Backup.zip");
    const QString chosen = path("out/Backup.zip");
    QDir().mkpath(path("out"));
    vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
    wizard.Show();
    wizard.findChild<QCheckBox*>("chkPortfolio")->setChecked(true);
    {
        ModalScript script;
        // The function runs while the save dialog is open, when the archive is already made but
        // not yet placed. That remove succeeds confirms that the file was there.
        script.chooseSaveFile(chosen, [&] { ASSERT_TRUE(QFile::remove(staged)); }).answerMessageBox(1);
        wizard.RUN_GeneralBackup();
        const auto boxes = script.shown(ModalBox::MessageBox);
        // One box and no second round: without the temporary archive there is nothing that another
        // name could help to save.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Backup Error");
        EXPECT_EQ(boxes[0].text, "The archive cannot be saved as " + chosen + ": its temporary file " + staged +
                                     " is gone. No backup was made.");
    }
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(vd::modSettings::record().General.BackUpDate, "");
    wizard.Unload();
}

// The zip library's file that cannot be read is the state of the disk: the
// archive is not made and the file is named with why, never a fatal error.
TEST_F(BackupWizard, an_archive_library_file_that_cannot_be_read_is_told_as_its_place)
{
    // The name where SetUp linked the library. Both cases replace it with something that cannot be
    // loaded.
    const QString library = path("Arkbel.so");
    const struct {
        const char* standing;
        std::function<void()> plant;
        QString cause;
    } cases[] = {
        {"a folder", [&] { QDir().mkpath(library + "/kept"); }, "it is a folder"},
        {"a link to nowhere", [&] { QFile::link(path("nowhere/Arkbel.so"), library); }, "it is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standing);
        // Each of the two calls clears what the other cannot: remove takes the link from SetUp in
        // the first round, and removeRecursively takes the folder, with its content, that the
        // first case left for the second.
        QFile::remove(library);
        QDir(library).removeRecursively();
        c.plant();
        try {
            // The sentence passed here comes back as notDone() of the exception, so the caller
            // decides how the message to the user ends.
            vd::shell::ArkbelArchive archive(QStringLiteral("No backup was made."));
            ADD_FAILURE() << "the archive object was made";
        } catch (const vd::UnusablePlace& place) {
            EXPECT_EQ(place.place(), library);
            EXPECT_EQ(place.cause(), c.cause);
            EXPECT_EQ(place.notDone(), "No backup was made.");
        }
    }
}
