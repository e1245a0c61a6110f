// The wizards with the real zip library: archives that other tools accept,
// the save-place loop, and restores that write all or nothing.
#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/shell/CD_frmBackup.h"
#include "vd/shell/CD_frmRestore.h"
#include "vd/shell/arkbel_archive.h"
#include "vd/shell/restore_staging.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>

using platform::ui::ModalBox;

namespace {
void throwingReporter(const QString& module, const QString& procedure, int line, const QString& description)
{
    throw vd::FatalError(module, procedure, line, description);
}

class BackupWizard : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        vd::setFatalReporter(&throwingReporter);
        vd::modSettings::resetRecord();
        QFile::link(stagedInstallation() + "/Arkbel.so", path("Arkbel.so"));
        auto& c = vd::core();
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
        for (const QString& folder : {c.BackupPath + "Temp/", c.UrlPath, c.SettingsPath, c.PortfolioPath,
                                      c.WatchListPath, c.FilterSetPath, c.ChartSetPath, c.PriceDataPath, c.InfoPath})
            QDir().mkpath(folder);
        QDir().mkpath(path("out"));
    }
    void TearDown() override
    {
        vd::core().reset();
        TempInstallation::TearDown();
    }

    static QString zipCheck(const QString& archive)
    {
        QProcess python;
        python.start("python3", {"-c", "import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
                                       "print(z.testzip(), sorted(z.namelist()))",
                                 archive});
        python.waitForFinished();
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    }

    QString stagedArchive(const QString& name) const { return path("Data/Backup/Temp/" + name); }
};

TEST_F(BackupWizard, price_backup_makes_an_archive_other_tools_accept_and_asks_before_overwriting)
{
    writeFile("Data/Price Data/ASX/_BHP.vdd", QByteArray(5000, 'b'));
    writeFile("Data/Price Data/ASX/_CBA.vdd", "cba");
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
        wizard.lblBackupPriceData_Click();
        ASSERT_EQ(script.shown().size(), 4u);
        EXPECT_EQ(script.shown().at(1).title, "Overwrite");
    }
    EXPECT_EQ(zipCheck(path("out/Prices.zip")), "None ['_BHP.vdd', '_CBA.vdd']");
    EXPECT_FALSE(QFile::exists(stagedArchive("TEMP_PriceDataBackup.zip")));
    EXPECT_EQ(QProcess::execute("unzip", {"-tqq", path("out/Prices.zip")}), 0);
    EXPECT_EQ(vd::modSettings::record().General.BackUpDate, "");
    wizard.Unload();
}

TEST_F(BackupWizard, general_backup_counts_only_once_placed)
{
    writeFile("Data/Watch Lists/ASX/Banks.vdl", "watch");
    writeFile("Data/Chart Sets/ASX/Banks.vdl", "later group wins");
    writeFile("Data/Backup/Temp/stale.txt", "stale");
    vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
    wizard.Show();
    {
        ModalScript script;
        script.answerMessageBox(1); // no box ticked
        wizard.RUN_GeneralBackup();
        EXPECT_EQ(script.shown().at(0).title, "Nothing to Backup");
    }
    EXPECT_FALSE(QFile::exists(stagedArchive("stale.txt")));
    wizard.findChild<QCheckBox*>("chkWatchlists")->setChecked(true);
    wizard.findChild<QCheckBox*>("chkChartSets")->setChecked(true);
    {
        ModalScript script;
        script.cancelFileDialog(ModalBox::SaveFileDialog);
        wizard.RUN_GeneralBackup();
    }
    EXPECT_EQ(vd::modSettings::record().General.BackUpDate, "");
    EXPECT_EQ(readFile("Data/Backup/Temp/Banks.vdl"), "later group wins");
    EXPECT_EQ(zipCheck(stagedArchive("TEMP_Backup.zip")), "None ['Banks.vdl']");
    {
        ModalScript script;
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
    QProcess::execute("zip", {"-jq", path("out/a.zip"), path("src/Banks.vdl"), path("src/_BHP.vdd"),
                              path("src/Notes.txt")});
    vd::CD_frmRestore& wizard = vd::CD_frmRestore::instance();
    wizard.Invoke(path("out/a.zip"));
    platform::grid::Grid& list = wizard.list();
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.CellText(1, 2), "All Price Data");
    EXPECT_EQ(list.CellText(2, 2), "(WATCH LIST) Banks");
    EXPECT_EQ(list.CellText(3, 2), "");
    list.setSelectedRow(2);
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
    writeFile("src/_A.vdd", QByteArray(20000, 'a'));
    writeFile("src/_B.vdd", QByteArray(20000, 'b'));
    QProcess::execute("zip", {"-0jq", path("out/p.zip"), path("src/_A.vdd"), path("src/_B.vdd")});
    writeFile("Data/Price Data/ASX/_A.vdd", "current a");
    writeFile("Data/Price Data/ASX/_B.vdd", "current b");
    writeFile("Data/Price Data/ASX/_C.vdd", "added");
    const QString staging = path("Data/Backup/Temp/Restore/");
    const std::vector<vd::shell::RestoreStep> steps{{0, vd::core().PriceDataPath}, {1, vd::core().PriceDataPath}};

    // The second entry's data damaged: its checksum fails, nothing changes.
    QByteArray damaged = readFile("out/p.zip");
    const qsizetype second = damaged.lastIndexOf(QByteArray(100, 'b'));
    ASSERT_GT(second, 0);
    damaged[second] = 'x';
    writeFile("out/bad.zip", damaged);
    {
        vd::shell::ArkbelArchive archive;
        archive.Open(path("out/bad.zip"));
        EXPECT_THROW(vd::shell::restoreStaged(archive, steps, staging), vd::FatalError);
        archive.Close();
    }
    EXPECT_EQ(readFile("Data/Price Data/ASX/_A.vdd"), "current a");
    EXPECT_EQ(readFile("Data/Price Data/ASX/_B.vdd"), "current b");
    EXPECT_FALSE(QDir(staging).exists());

    vd::shell::ArkbelArchive archive;
    archive.Open(path("out/p.zip"));
    vd::shell::restoreStaged(archive, steps, staging);
    archive.Close();
    EXPECT_TRUE(readFile("Data/Price Data/ASX/_A.vdd") == QByteArray(20000, 'a'));
    EXPECT_TRUE(readFile("Data/Price Data/ASX/_B.vdd") == QByteArray(20000, 'b'));
    EXPECT_EQ(readFile("Data/Price Data/ASX/_C.vdd"), "added");
}

TEST_F(BackupWizard, hostile_entry_names_write_nothing_outside_the_data_folder)
{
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
    for (qint64 i = 0; i < names.size(); ++i)
        steps.push_back({i, vd::core().PriceDataPath});
    try {
        vd::shell::restoreStaged(archive, steps, path("Data/Backup/Temp/Restore/"));
    } catch (const vd::FatalError&) {
        // A refused entry is a failure; either way nothing may land outside.
    }
    archive.Close();
    EXPECT_FALSE(QFile::exists(path("evil.vdd")));
    EXPECT_FALSE(QFile::exists(path("Data/evil.vdd")));
    EXPECT_FALSE(QFile::exists(path("Data/Price Data/evil.vdd")));
    EXPECT_FALSE(QFile::exists("/tmp/abs_evil.vdd"));
    const QStringList written = QDir(path("Data/Price Data/ASX")).entryList(QDir::Files);
    for (const QString& name : written)
        EXPECT_TRUE(name.endsWith(".vdd")) << name.toStdString();
}
} // namespace
