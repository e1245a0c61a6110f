// The whole program in this process: started by Main, backed up through the
// wizard, its data damaged, restored row by row, and started again inside the
// restore's apply handler, as often as the user likes.
#include "platform/grid/grid.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/main_window.h"
#include "tests/support/builders/builders.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/copy_tree.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/fatal_report.h"
#include "vd/core/modSettings.h"
#include "vd/shell/startup.h"
#include "vd/core/window_hooks.h"
#include "vd/html_views/favourite_entry.h"
#include "vd/html_views/modBrowser.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/market_watch_forms/modMarketWatch_grids.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/shell/CD_frmBackup.h"
#include "vd/shell/CD_frmRestore.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/common_dialogs_context.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>

#include <map>

using platform::ui::ModalBox;
using ::testing::ElementsAre;

namespace {
// Turns a fatal error into an exception that carries the module, procedure and line, so that it
// fails the running test and the test process lives on.
void throwingReporter(const QString& module, const QString& procedure, int line, const QString& description)
{
    throw vd::FatalError(module, procedure, line, description);
}

// Thrown by the fatal reporter's end action in place of ending the process.
struct ProgramEnded {};

// Makes the bytes of a watch list file with the program's own encoder, so a test can both plant a
// list and compare a restored file with a fresh encoding of the same symbols.
QByteArray watchList(std::initializer_list<const char*> symbols)
{
    std::vector<vd::WatchListRecord> records;
    // emplace_back returns the record it has just appended, which is filled in place.
    for (const char* symbol : symbols)
        records.emplace_back().assignBytes(symbol);
    return vd::modMarketWatch::encodeWatchList(records);
}

// Runs the real program over a temporary installation. A test writes its data, calls startProgram,
// and then drives the backup and restore wizards by their click handlers, with the message boxes
// and file choosers answered by a ModalScript. Forms, hooks, reporters and the environment belong
// to the process and not to the fixture, so whatever SetUp or a test changes there has to be
// undone in TearDown, or the next test in the process meets it.
class RunningProgram : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        QDir().mkpath(path("runtime"));
        // A runtime folder is expected to be open to its owner alone, and Qt checks this when it
        // looks the folder up.
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", path("runtime").toUtf8());
        // Linked, while the files under Data are copied, so that what the program writes there
        // stays in the temporary installation.
        QFile::link(stagedInstallation() + "/Arkbel.so", path("Arkbel.so"));
        QDir().mkpath(path("Data/Markets"));
        QFile::copy(stagedInstallation() + "/Data/Markets/Markets.vdm", path("Data/Markets/Markets.vdm"));
        // The installed pages: the interface shows the desktop once started.
        vd_testing::copyTree(stagedInstallation() + "/Data/HTML", path("Data/HTML"));
        QDir().mkpath(path("out"));
        // A reference to the shared actions, so these assignments hold for the whole process until
        // TearDown puts the defaults back.
        auto& actions = vd::commonDialogs().FatalReport;
        actions.openLink = [](const QString&) {};
        actions.hideProgram = [] {};
        // Throwing leaves the reporter without returning to it, as ending the process would.
        actions.endProgram = [] { throw ProgramEnded{}; };
        m_window = std::make_unique<platform::ui::MainWindow>();
        m_window->setGeometry(0, 0, 1024, 768);
    }
    void TearDown() override
    {
        // The forms go first, while the main window and the subsystems still stand, then the
        // window, then the subsystems' state. The reporter is taken away only after these, so a
        // fatal error while unloading still throws.
        vd::UTIL_modForm::FORMS_UnloadAll(true);
        platform::ui::resetFormInstances();
        m_window.reset();
        vd::modMain::resetSubsystemState();
        vd::commonDialogs().FatalReport = vd::modMain::defaultFatalReportActions();
        vd::setFatalReporter(nullptr);
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        TempInstallation::TearDown();
    }

    // Main as the program runs it; errors then throw in place of ending the process.
    void startProgram()
    {
        vd::modMain::Main();
        // Set after Main and not before it, so that a reporter set during the start does not stay
        // in force. restoreEverything sets it again for the same reason, as its restart is another
        // start.
        vd::setFatalReporter(&throwingReporter);
    }

    // The market's data of every kind the wizards take.
    void writeMarketData()
    {
        writeFile("Data/Watch Lists/ASX/Banks.vdl", watchList({"CBA", "NAB"}));
        writeFile("Data/Watch Lists/ASX/Miners.vdl", watchList({"BHP"}));
        writeFile("Data/URL/News.vdu", vd::html_views::encodeFavourite({"Paper", "http://paper.example/"}));
        // Filler bytes are enough for the filter and chart sets, since the tests only compare
        // these files byte for byte. The watch lists and favourites are properly encoded because
        // they are also read back through the program's windows.
        writeFile("Data/Filter Sets/ASX/Cheap.vdf", QByteArray(120, 'f'));
        writeFile("Data/Chart Sets/ASX/Daily.vdc", QByteArray(300, 'c'));
        for (const char* symbol : {"BHP", "CBA", "NAB"}) {
            builders::writePriceFile(path(QString("Data/Price Data/ASX/_%1.vdd").arg(symbol)),
                                     {builders::priceBar(symbol, QDate(2004, 3, 5), 10.5f),
                                      builders::priceBar(symbol, QDate(2004, 3, 8), 11.25f)});
            writeFile(QString("Data/Info/ASX/_%1.vdi").arg(symbol),
                      vd::encodeCompanyInfoRecord(builders::info(symbol)));
        }
    }

    // Every file below the data folders the backups take, by path.
    std::map<QString, QByteArray> dataFiles() const
    {
        // Keyed by the path relative to the installation. Comparing two of these maps finds a
        // changed, a missing and an added file alike. Subfolders are not entered, and a folder
        // that does not exist adds nothing.
        std::map<QString, QByteArray> files;
        for (const char* folder : {"Data/Portfolio Data/ASX", "Data/Watch Lists/ASX", "Data/URL",
                                   "Data/Filter Sets/ASX", "Data/Chart Sets/ASX", "Data/Price Data/ASX",
                                   "Data/Info/ASX"}) {
            for (const QString& name : QDir(path(folder)).entryList(QDir::Files))
                files[QString(folder) + "/" + name] = readFile(QString(folder) + "/" + name);
        }
        return files;
    }

    // A general backup of every group, then both single-folder backups.
    void backUpEverything(const QString& tag)
    {
        vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
        wizard.Show();
        for (const char* box : {"chkPortfolio", "chkWatchlists", "chkSavedURLs", "chkFilterSets", "chkChartSets"})
            wizard.findChild<QCheckBox*>(box)->setChecked(true);
        ModalScript script;
        // The names are handed out in the order given, so they must follow the order of the three
        // clicks below. The tag carries the extension: "-again.zip" makes out/general-again.zip.
        script.chooseSaveFile(path("out/general" + tag))
            .chooseSaveFile(path("out/prices" + tag))
            .chooseSaveFile(path("out/info" + tag));
        wizard.lblBackup_Click();
        wizard.lblBackupPriceData_Click();
        wizard.lblBackupInfo_Click();
        wizard.lblApply_Click();
    }

    // The restore choice of the wizard on `archive`, every row marked, applied.
    void restoreEverything(const QString& archive, int expectedRows = -1)
    {
        vd::CD_frmBackup& backup = vd::CD_frmBackup::instance();
        backup.Show();
        {
            // In a block of its own, so that this script is gone before the one that answers the
            // message boxes is made.
            ModalScript script;
            script.chooseFiles({archive});
            backup.lblRestore_Click();
        }
        vd::CD_frmRestore& wizard = vd::CD_frmRestore::instance();
        ASSERT_TRUE(wizard.isVisible());
        // The default of -1 leaves the number of rows unchecked; 0 is a real expectation, used for
        // the empty archive.
        if (expectedRows >= 0) {
            EXPECT_EQ(wizard.list().Rows(), expectedRows);
        }
        wizard.lblSelectAll_Click();
        ModalScript script;
        script.answerMessageBox(6).answerMessageBox(1); // Yes to restore, OK to the restart
        // The new start runs inside this call, and the old forms go with it. Neither `wizard` nor
        // `backup` may be used after it returns.
        wizard.lblOK_Click();
        vd::setFatalReporter(&throwingReporter);
        EXPECT_EQ(script.shown().at(1).title, "Restart Required");
    }

    QStringList favouriteHeadings() const
    {
        QStringList headings;
        const platform::grid::Grid* grid = vd::modBrowser::loadedFavouritesGrid();
        // Rows count from 1. Without a loaded grid the loop does not run and the list stays empty,
        // which a test then sees as missing headings.
        for (int row = 1; grid && row <= grid->Rows(); ++row) {
            // Only rows at the headings' indent are taken: News.vdu with its one entry "Paper"
            // gives "News" alone.
            if (grid->CellIndent(row, 1) == 4)
                headings << grid->CellText(row, 1).trimmed();
        }
        return headings;
    }

    // Makes `list` the one the market view shows and reads the symbols off its grid, so it proves
    // that the program can use the file, not just that the bytes are there. The list comes from
    // the current market's folder, and the view stays on it afterwards.
    QStringList marketViewSymbols(const QString& list) const
    {
        vd::modMarketWatch::READ_WatchList(list);
        vd::modMarketWatch::Filter_DisplayCurrent();
        QStringList symbols;
        platform::grid::Grid& grid = vd::VIEW_frmMarket::instance().lstMarket();
        for (int row = 1; row <= grid.Rows(); ++row)
            symbols << grid.CellText(row, 1).trimmed();
        return symbols;
    }

    QByteArray m_savedRuntime;
    std::unique_ptr<platform::ui::MainWindow> m_window;
};
} // namespace

TEST_F(RunningProgram, restores_every_backed_up_file_and_starts_again_on_them_twice_in_one_process)
{
    writeMarketData();
    startProgram();
    vd::modPortfolio::PORTFOLIO_Add(builders::portfolio("Growth", 1000));
    // Puts "Growth" on disk before the snapshot is taken; the assertion below makes sure that the
    // comparison at the end really covers a portfolio file.
    vd::modMain::Save_Data();
    const std::map<QString, QByteArray> backedUp = dataFiles();
    ASSERT_EQ(backedUp.count("Data/Portfolio Data/ASX/Portfolio.vdt"), 1u);
    backUpEverything(".zip");

    // Damage: changed, truncated, deleted, one added; a second portfolio in memory.
    writeFile("Data/Watch Lists/ASX/Banks.vdl", watchList({"ANZ"}));
    writeFile("Data/Price Data/ASX/_BHP.vdd", readFile("Data/Price Data/ASX/_BHP.vdd").left(7));
    QFile::remove(path("Data/URL/News.vdu"));
    QFile::remove(path("Data/Info/ASX/_CBA.vdi"));
    QFile::remove(path("Data/Chart Sets/ASX/Daily.vdc"));
    // No archive holds this file. A restore writes what it has and does not clear the folder, so
    // the file is expected to survive.
    writeFile("Data/Price Data/ASX/_ADD.vdd", "added");
    // Never saved by the test: the single name expected below shows that the archive's portfolios
    // replace those in memory.
    vd::modPortfolio::PORTFOLIO_Add(builders::portfolio("Spare", 5));

    restoreEverything(path("out/general.zip"));
    restoreEverything(path("out/prices.zip"));
    restoreEverything(path("out/info.zip"));

    std::map<QString, QByteArray> restored = dataFiles();
    EXPECT_EQ(restored["Data/Price Data/ASX/_ADD.vdd"], "added");
    // Taken out because the maps compare equal only with the same set of files.
    restored.erase("Data/Price Data/ASX/_ADD.vdd");
    // The restart saved the portfolios it read: the restored ones.
    EXPECT_TRUE(restored == backedUp);
    EXPECT_EQ(vd::modPortfolio::portfolioNames().value(0).trimmed(), "Growth");
    EXPECT_EQ(vd::modPortfolio::portfolioNames().size(), 1);
    EXPECT_THAT(favouriteHeadings(), ElementsAre("News"));
    EXPECT_EQ(marketViewSymbols("Banks"), (QStringList{"CBA", "NAB"}));

    // The restarted program backs up and restores again.
    backUpEverything("-again.zip");
    // Sizes and not bytes: a zip archive records a modification time for each entry, so two
    // archives of the same data can differ.
    EXPECT_EQ(readFile("out/general-again.zip").size(), readFile("out/general.zip").size());
    writeFile("Data/Watch Lists/ASX/Miners.vdl", watchList({"RIO"}));
    restoreEverything(path("out/general-again.zip"));
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/Miners.vdl"), backedUp.at("Data/Watch Lists/ASX/Miners.vdl"));
    EXPECT_EQ(marketViewSymbols("Miners"), QStringList{"BHP"});
}

TEST_F(RunningProgram, an_empty_archive_lists_nothing_yet_apply_saves_and_starts_again)
{
    startProgram();
    writeFile("out/empty.zip", QByteArray());
    vd::modPortfolio::PORTFOLIO_Add(builders::portfolio("Unsaved", 10));
    // Becomes null when the form is destroyed, which tells a new market view from the old one
    // shown again.
    const QPointer<platform::ui::Form> marketView(vd::VIEW_frmMarket::existing());
    ASSERT_FALSE(marketView.isNull());
    // A hook of a window that goes with the restart: the new start must not call it.
    int oldHookCalls = 0;
    vd::windowHooks().showMarketName = [&oldHookCalls](const QString&) { ++oldHookCalls; };

    // No rows are listed, so marking all marks none, yet the helper still expects the question and
    // the restart box.
    restoreEverything(path("out/empty.zip"), 0);
    // Saved before the restart, read again by it.
    EXPECT_EQ(vd::modPortfolio::portfolioNames().value(0).trimmed(), "Unsaved");
    // Started afresh: a new market view, loaded again.
    EXPECT_TRUE(marketView.isNull());
    // Ends the test if there is no view, as the lines below use it.
    ASSERT_NE(vd::VIEW_frmMarket::existing(), nullptr);
    EXPECT_TRUE(vd::VIEW_frmMarket::existing()->isLoaded());
    EXPECT_EQ(vd::VIEW_frmMarket::existing()->lstMarket().Columns(), 15);
    EXPECT_EQ(oldHookCalls, 0);
}

TEST_F(RunningProgram, an_archive_made_in_another_market_restores_into_the_current_one)
{
    writeMarketData();
    startProgram();
    backUpEverything(".zip");
    // Changed after the backup, so that the ASX list differs from the archived one: finding "ANZ"
    // there at the end shows that the restore wrote to the NZX folder only.
    writeFile("Data/Watch Lists/ASX/Banks.vdl", watchList({"ANZ"}));
    vd::modMain::SaveMarket("ASX", true, "NZX");
    ASSERT_TRUE(vd::core().WatchListPath.endsWith("/Data/Watch Lists/NZX/"));

    restoreEverything(path("out/general.zip"));
    // The price archive is listed as a single row, although it holds the files of three symbols.
    restoreEverything(path("out/prices.zip"), 1);
    EXPECT_TRUE(vd::core().WatchListPath.endsWith("/Data/Watch Lists/NZX/"));
    EXPECT_EQ(readFile("Data/Watch Lists/NZX/Banks.vdl"), watchList({"CBA", "NAB"}));
    EXPECT_EQ(readFile("Data/Watch Lists/ASX/Banks.vdl"), watchList({"ANZ"}));
    EXPECT_EQ(readFile("Data/URL/News.vdu"), vd::html_views::encodeFavourite({"Paper", "http://paper.example/"}));
    // The ASX price file has not been touched since the backup, so it stands for the archived
    // bytes.
    EXPECT_EQ(readFile("Data/Price Data/NZX/_BHP.vdd"), readFile("Data/Price Data/ASX/_BHP.vdd"));
    EXPECT_EQ(marketViewSymbols("Banks"), (QStringList{"CBA", "NAB"}));
}

// A restore that the archive stops part-way (an entry whose data is
// damaged) is named in one box after the confirmation: nothing is
// restored, the program is not started again, and it goes on as it was.
TEST_F(RunningProgram, a_restore_the_archive_stops_is_named_in_one_box_and_the_program_goes_on)
{
    writeMarketData();
    startProgram();
    backUpEverything(".zip");
    // The first entry's data changed behind its local header, its stored
    // block's header and the name "_BHP.vdd": its checksum fails.
    QByteArray damaged = readFile("out/prices.zip");
    ASSERT_TRUE(damaged.startsWith("PK\x03\x04") && damaged.size() > 50);
    // The local header takes 30 bytes, the name 8 and the stored block's header 5, so the data
    // starts at offset 43 and this is its third byte. Flipping bits with a mask that is not zero
    // is sure to change it, and the length stays the same.
    damaged[45] = static_cast<char>(damaged[45] ^ 0x5a);
    writeFile("out/damaged.zip", damaged);
    writeFile("Data/Price Data/ASX/_BHP.vdd", "current");
    // Saved before the snapshot, so that the portfolio files are part of what must stay unchanged.
    vd::modMain::Save_Data();
    const std::map<QString, QByteArray> before = dataFiles();
    const QPointer<platform::ui::Form> marketView(vd::VIEW_frmMarket::existing());
    ASSERT_FALSE(marketView.isNull());

    // The steps of restoreEverything are written out here because that helper expects the restart
    // box, which must not appear.
    vd::CD_frmBackup& backup = vd::CD_frmBackup::instance();
    backup.Show();
    {
        ModalScript script;
        script.chooseFiles({path("out/damaged.zip")});
        backup.lblRestore_Click();
    }
    vd::CD_frmRestore& wizard = vd::CD_frmRestore::instance();
    ASSERT_TRUE(wizard.isVisible());
    wizard.lblSelectAll_Click();
    {
        ModalScript script;
        script.answerMessageBox(6).answerMessageBox(1); // Yes to restore, OK to the stop
        wizard.lblOK_Click();
        // The count is asserted first because the second box is read below; a third box would mean
        // that the failure was told twice or a restart was offered.
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown().at(1).title, "Restore Error");
        EXPECT_EQ(script.shown().at(1).text,
                  QString("Nothing can be restored from the archive %1: Error occured during extract. "
                          "Nothing was restored.")
                      .arg(path("out/damaged.zip")));
    }
    EXPECT_FALSE(wizard.isVisible());
    // The same form still stands, so no new start has taken place.
    EXPECT_FALSE(marketView.isNull()) << "the program was started again";
    EXPECT_TRUE(dataFiles() == before);
    // The folder the archive is unpacked into is gone after a failed restore too.
    EXPECT_FALSE(QDir(path("Data/Backup/Temp/Restore")).exists());
}
