#include "vd/shell/startup.h"

#include "platform/shell/instance_marker.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/main_window.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation.h"
#include "vd/core/modSettings.h"
#include "vd/core/modMain.h"
#include "vd/core/modRegistry.h"
#include "vd/core/record_codec.h"
#include "platform/grid/grid.h"
#include "vd/core/seams_context.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting_window/chart_sets.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/data_processor_engine.h"
#include "vd/market_watch/modMarketWatch.h"
#include "tests/support/program/file_step_hook.h"
#include "vd/market_watch_forms/VIEW_frmMarket.h"
#include "vd/portfolio_display/portfolio_surface.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_view/VIEW_frmPortfolio.h"
#include "vd/shell/CD_frmBackup.h"
#include "vd/shell/arkbel_archive.h"
#include "vd/shell/restore_staging.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmSplash.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::ElementsAreArray;

namespace {
void throwingReporter(const QString& module, const QString& procedure, int line, const QString& description)
{
    throw vd::FatalError(module, procedure, line, description);
}

QByteArray marketRecord(const QString& code, const QString& name)
{
    vd::RecordWriter record(182);
    record.putText(0, 30, code);
    record.putText(30, 150, name);
    record.putInt16(180, 62);
    return record.bytes();
}

const QStringList kStageTexts = {
    "Checking Folder Structure...",
    "Initialising Column Views...",
    "Initialising Fonts...",
    "Initialising Market Lists...",
    "Initialising Industry Sectors...",
    "Registering External Modules...",
    "Recieving Notifications from Modules...",
    "Initialising Indicators and Oscillators...",
    "Initialising Schedule System...",
    "Initialising Watch Lists...",
    "Initialising Portfolio Management System...",
    "Initialising Charting Management System...",
    "Fast-Loading Main Views...",
    "Initialising External Web Content",
    "Loading System Tray Presence...",
    "Initialising Keyboard Handler...",
    "Initialising Reports Handler...",
};

class StartupSequence : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        vd::core().reset();
        vd::modSettings::resetRecord();
        vd::setFatalReporter(&throwingReporter);
        m_window = std::make_unique<platform::ui::MainWindow>();
        m_window->setGeometry(0, 0, 1024, 768);
        writeFile("Data/Markets/Markets.vdm", marketRecord("ASX", "Australian Securities Exchange"));
        vd::core().ModulesPath = path("Modules/");
        vd::core().SchedulePath = path("Data/Settings/Schedule.vd_");
        vd::core().SettingsPath = path("Data/Settings/");
    }
    void TearDown() override
    {
        vd::UTIL_modForm::FORMS_UnloadAll(true);
        platform::ui::resetFormInstances();
        m_window.reset();
        vd::setFatalReporter(nullptr);
        vd::modSettings::resetRecord();
        vd::core().reset();
        TempInstallation::TearDown();
    }

    std::unique_ptr<platform::ui::MainWindow> m_window;
};
} // namespace

TEST(StartupStages, seventeen_stages_in_order_with_their_message_loop_passes)
{
    QStringList texts;
    std::vector<int> passes;
    for (const auto& stage : vd::modMain::startupStages()) {
        texts << stage.text;
        passes.push_back(stage.messageLoopPasses);
    }
    EXPECT_EQ(texts, kStageTexts);
    // No pass after stages 1 and 7; stage 4 makes its second pass itself.
    EXPECT_THAT(passes, ElementsAreArray({0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(StartupSequence, splash_announces_every_stage_then_closes_itself_a_second_after_load_complete)
{
    QStringList shown;
    // Every text the splash label takes, in order.
    QObject watcher;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &watcher, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* splash = qobject_cast<vd::CD_frmSplash*>(widget))
                if (shown.isEmpty() || shown.last() != splash->lblInfo->text())
                    shown << splash->lblInfo->text();
    });
    poll.start(0);

    vd::modMain::Startup();
    EXPECT_TRUE(vd::core().SplashDisplayed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vd::core().SplashDisplayed; }, 30000));
    poll.stop();

    // Stages without a pass after them are not seen by the poll; the others
    // must appear in order, and "Load complete..." last.
    QStringList expected = kStageTexts;
    expected.removeAll("Checking Folder Structure...");
    expected.removeAll("Recieving Notifications from Modules...");
    expected << "Load complete...";
    QStringList seen = shown;
    seen.removeAll(QString());
    EXPECT_EQ(seen, expected);

    // The start-up did its work: folders, the market, the settings.
    EXPECT_TRUE(QFileInfo(path("Data/Update/Temp")).isDir());
    EXPECT_TRUE(QFileInfo(path("Data/Incoming/ASX/Excluded")).isDir());
    EXPECT_EQ(vd::modSettings::record().UserSettings.General.Market, QString("ASX"));
    EXPECT_EQ(vd::core().MarketName, QString("Australian Securities Exchange"));
    // The market view is the real one, loaded ahead of use.
    auto* market = qobject_cast<vd::VIEW_frmMarket*>(platform::ui::existingFormInstance(QStringLiteral("VIEW_frmMarket")));
    ASSERT_TRUE(market != nullptr);
    EXPECT_TRUE(market->isLoaded());
    // So is the portfolio window, which the portfolio engine now fills.
    auto* holdings =
        qobject_cast<vd::VIEW_frmPortfolio*>(platform::ui::existingFormInstance(QStringLiteral("VIEW_frmPortfolio")));
    ASSERT_TRUE(holdings != nullptr);
    EXPECT_TRUE(holdings->isLoaded());
    EXPECT_EQ(vd::portfolioSurface()->lstPV, &holdings->lstPV());
}

// A restore cut short after its commit is finished by the start-up before
// its first stage reads any data, and the user is told so first.
TEST_F(StartupSequence, an_interrupted_restore_is_finished_before_the_first_stage)
{
    vd::core().BackupPath = path("Data/Backup/");
    writeFile("Data/Backup/Temp/Restore/1/_X.vdi", "restored");
    writeFile("Data/Backup/Temp/Restore/Restore.commit", ">Data/Info/ASX\n+_X.vdi");
    ModalScript script;
    script.answerMessageBox(vd::CD_frmMsgbox::Ok);
    vd::modMain::Startup();
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("The restore that was interrupted has been completed."));
    EXPECT_EQ(readFile("Data/Info/ASX/_X.vdi"), "restored");
    EXPECT_FALSE(QFileInfo::exists(path("Data/Backup/Temp/Restore")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vd::core().SplashDisplayed; }, 30000));
}

// A settings file found cut short at start-up is kept aside and the user is
// told, in a message box that names the copy kept.
TEST_F(StartupSequence, a_damaged_settings_file_is_reported_in_a_message_box_naming_the_kept_copy)
{
    writeFile("registry.reg", "Windows Registry Editor Version 5.00\n"
                              "; This file is whole only when its last line is \"; end\".\n\n"
                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick]\n");
    ModalScript script;
    script.answerMessageBox(vd::CD_frmMsgbox::Ok);
    for (const auto& stage : vd::modMain::startupStages()) {
        if (stage.text == QStringLiteral("Initialising Market Lists...")) {
            stage.run();
            break;
        }
        stage.run();
    }
    const QStringList kept = QDir(root()).entryList({QStringLiteral("registry.reg.*.bad")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Damaged Settings"));
    EXPECT_TRUE(script.shown()[0].text.contains(kept.first())) << script.shown()[0].text.toStdString();
}

namespace {

// Runs the start-up's stages up to and with the market list, the stage that
// deals with what killed writes left; none of them reads a market's data.
void startUpToTheMarkets()
{
    for (const auto& stage : vd::modMain::startupStages()) {
        stage.run();
        if (stage.text == QStringLiteral("Initialising Market Lists..."))
            return;
    }
}

// A bar of ABC on each weekday of 2003 from `from` on.
QByteArray barsOfAbc(QDate from, QDate to)
{
    QByteArray text;
    for (QDate day = from; day <= to; day = day.addDays(1))
        if (day.dayOfWeek() <= 5)
            text += "ABC," + day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + ",1,2,1,1.5,100\n";
    return text;
}

void importIncoming()
{
    vd::DataProcessorEngine engine({});
    engine.openIncoming();
    vd::ImportRunOptions options;
    options.priceInCents = false;
    engine.processFiles(options);
}

QStringList leftoversIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.partial")}, QDir::Files | QDir::Hidden);
}

} // namespace

// Writes killed part way leave what no reader may take as data: the file a
// chart set or a watch list was being written to beside its old one, and
// price files that an import had begun to add a year of records to. The next
// start deals with both before any stage that reads a market's data: the
// first are removed, the second put back to their old records (the year's
// file waits in the incoming folder for the next import).
TEST_F(StartupSequence, what_killed_writes_left_is_removed_or_put_back_before_anything_reads_the_data)
{
    vd::modMain::setMarketPaths(QStringLiteral("ASX"));
    QDir().mkpath(vd::core().PriceDataPath);
    writeFile("Data/Incoming/ASX/old.txt", barsOfAbc(QDate(2003, 1, 6), QDate(2003, 1, 10)));
    importIncoming();
    const QByteArray oldPrices = readFile("Data/Price Data/ASX/_ABC.vdd");
    writeFile("Data/Incoming/ASX/year.txt", barsOfAbc(QDate(2003, 1, 13), QDate(2003, 12, 31)));

    // The chart set is saved from the charting window of a started
    // program; that start comes first, as it clears what is left before it.
    ASSERT_TRUE(vd::testing_steps::killedInChild([] {
        vd::modMain::Startup();
        vd::VIEW_frmCharting::loaded().D(0).setCellText(1, vd::design_columns::kMain, QStringLiteral("ABC Price"));
        ModalScript script;
        script.typeName(QStringLiteral("Mine"));
        vd::seams().Files = vd::testing_steps::killedBeforeStep(1);
        vd::modCharting::cChart_SaveFile();
    }));
    ASSERT_TRUE(vd::testing_steps::killedBeforeStepInChild(
        1, [] { vd::modMarketWatch::WATCHLIST_SAVE(QStringLiteral("Mine")); }));
    ASSERT_TRUE(vd::testing_steps::killedInChild([] {
        vd::seams().Files = vd::testing_steps::killedPartWayThroughAnAdd(vd::FileSteps::real(), 1, 0.5, vd::kPriceRecordLength);
        importIncoming();
    }));
    ASSERT_EQ(leftoversIn(path("Data/Chart Sets/ASX")), QStringList{"Mine.vdc.partial"});
    ASSERT_EQ(leftoversIn(path("Data/Watch Lists/ASX")), QStringList{"Mine.vdl.partial"});
    const qint64 added = QFileInfo(path("Data/Price Data/ASX/_ABC.vdd")).size() - oldPrices.size();
    ASSERT_GE(added, 100 * vd::kPriceRecordLength) << "part of the year was added";

    // The next run: its path globals are set before the stages, as by Main.
    vd::core().reset();
    vd::core().SettingsPath = path("Data/Settings/");
    startUpToTheMarkets();
    EXPECT_EQ(QFileInfo(path("Data/Price Data/ASX/_ABC.vdd")).size(), oldPrices.size());
    EXPECT_TRUE(readFile("Data/Price Data/ASX/_ABC.vdd") == oldPrices);
    EXPECT_EQ(QDir(path("Data/Incoming/ASX")).entryList(QDir::Files), QStringList{"year.txt"});
    for (const char* folder : {"Data/Chart Sets/ASX", "Data/Watch Lists/ASX", "Data/Settings"})
        EXPECT_EQ(QDir(path(folder)).entryList(QDir::Files).filter(QStringLiteral("Mine")), QStringList()) << folder;
    EXPECT_EQ(leftoversIn(path("Data/Settings")), QStringList());
    EXPECT_FALSE(QFileInfo::exists(path("Data/Settings/Import.journal")));
}

// A market list entry whose code is not one plain folder name leads
// nowhere: the start leaves it out with one box naming it and why, makes the
// next listed market current, and creates or removes nothing outside the
// installation (nor files at the data folders' top). A stored market naming
// such an entry is refused as well.
TEST_F(StartupSequence, a_market_code_that_is_no_plain_name_is_left_out_and_the_next_market_starts)
{
    const struct {
        QString code;
        const char* why;
        const char* stored;
    } cases[] = {
        {"../../../out", "\"../../../out\": the code holds the folder separator \"/\"", ""},
        {"../../../out", "\"../../../out\": the code holds the folder separator \"/\"", "../../../out"},
        {"..", "\"..\": the code is \"..\"", ""},
        {"   ", "\"\": the code is empty", ""},
        {"A\x01" "B", "the code holds a control character", ""},
    };
    // The installation one level down, so that "../../../out" from a
    // market folder is the folder "out" beside it.
    const QString installation = path("inst");
    const QString outside = path("out");
    vd::setInstallationFolder(installation);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " stored " + c.stored);
        QDir(installation).removeRecursively();
        QDir(outside).removeRecursively();
        QFile::remove(path("registry.reg"));
        // Left there by an earlier portfolio save: not this installation's to remove.
        writeFile("out/Portfolio.vdp.saving", "outside");
        writeFile("inst/Data/Markets/Markets.vdm", marketRecord(c.code, "Elsewhere") + marketRecord("NZX", "New Zealand"));
        vd::modMain::resetSubsystemState();
        vd::modSettings::resetRecord();
        vd::core().ModulesPath = installation + "/Modules/";
        vd::core().SchedulePath = installation + "/Data/Settings/Schedule.vd_";
        vd::core().SettingsPath = installation + "/Data/Settings/";
        vd::core().BackupPath = installation + "/Data/Backup/";
        if (*c.stored)
            vd::modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE,
                                                 vd::modSettings::settingsKeyPath() + "\\UserSettings\\General", "Market",
                                                 QString(c.stored), 1);
        ModalScript script;
        script.answerMessageBox(vd::CD_frmMsgbox::Ok);
        if (*c.stored)
            script.answerMessageBox(vd::CD_frmMsgbox::Ok);
        for (const auto& stage : vd::modMain::startupStages()) {
            stage.run();
            if (stage.text == QStringLiteral("Initialising Portfolio Management System..."))
                break;
        }
        ASSERT_EQ(script.shown().size(), *c.stored ? 2u : 1u);
        EXPECT_EQ(script.shown()[0].title, "Refused Market");
        EXPECT_THAT(script.shown()[0].text.toStdString(), ::testing::HasSubstr(c.why));
        if (*c.stored) {
            EXPECT_THAT(script.shown()[1].text.toStdString(), ::testing::HasSubstr("\"NZX\" is used instead"));
        }
        EXPECT_EQ(vd::modSettings::record().UserSettings.General.Market, "NZX");
        EXPECT_EQ(vd::core().PortfolioPath, installation + "/Data/Portfolio Data/NZX/");
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"Portfolio.vdp.saving"});
        for (const char* folder : {"inst", "inst/Data", "inst/Data/Portfolio Data", "inst/Data/Sectors"})
            EXPECT_EQ(QDir(path(folder)).entryList(QDir::Files | QDir::Hidden), QStringList()) << folder;
        EXPECT_EQ(vd::core().MarketList.size(), 2);
    }
}

namespace {
// One piece of the program's work on its files, killed at each of its file
// steps in turn.
struct KilledWork {
    const char* name;
    // Puts the files back as they were before the work.
    std::function<void()> prepare;
    std::function<void()> run;
    // True when the data after the next start is the old or the new whole.
    std::function<bool()> whole;
};

// Temporary names a writer leaves beside its files, anywhere below `folder`.
QStringList temporaryNamesBelow(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {"*.partial", "*.saving", "*.copying", "*.commit", "*.journal"},
                    QDir::AllEntries | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}
} // namespace

// Backup, restore, import and portfolio save, each killed before every one
// of its file steps: the next start comes up with at most one box, leaves
// the data old or new as a whole and no temporary name behind, and the
// start after it shows nothing.
TEST_F(StartupSequence, work_killed_at_any_file_step_never_keeps_the_next_start_from_coming_up)
{
    ASSERT_TRUE(QFile::link(stagedInstallation() + "/Arkbel.so", path("Arkbel.so")));
    vd::core().BackupPath = path("Data/Backup/");
    // A start as the program makes it up to its portfolios; the number of boxes it showed.
    const auto startAgain = [this]() -> int {
        vd::modMain::resetSubsystemState();
        vd::modSettings::resetRecord();
        vd::core().ModulesPath = path("Modules/");
        vd::core().SchedulePath = path("Data/Settings/Schedule.vd_");
        vd::core().SettingsPath = path("Data/Settings/");
        vd::core().BackupPath = path("Data/Backup/");
        auto& seam = platform::ui::modalSeam();
        seam.reset();
        seam.setScriptActive(true);
        for (int box = 0; box < 3; ++box)
            seam.queueAnswer(platform::ui::ModalBox::MessageBox, vd::CD_frmMsgbox::Ok);
        try {
            vd::modMain::settleInterruptedWork();
            for (const auto& stage : vd::modMain::startupStages()) {
                stage.run();
                if (stage.text == QStringLiteral("Initialising Portfolio Management System..."))
                    break;
            }
        } catch (const vd::FatalError& error) {
            ADD_FAILURE() << "the start ended: " << error.description().toStdString();
        }
        const int shown = int(seam.shown().size());
        for (const auto& box : seam.shown())
            std::printf("    box \"%s\": %s\n", qPrintable(box.title), qPrintable(box.text.left(160)));
        seam.reset();
        return shown;
    };
    ASSERT_EQ(startAgain(), 0);
    QProcess::execute("python3", {"-c",
                                  "import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                                  "for n in ('_A.vdd','_B.vdd','Portfolio.vde','Portfolio.vdp','Portfolio.vdt'):\n"
                                  "  z.writestr(n, 'restored '+n)\n",
                                  path("all.zip")});
    const QString prices = "Data/Price Data/ASX/";
    const QString portfolio = "Data/Portfolio Data/ASX/";
    const QStringList restored = {prices + "_A.vdd", prices + "_B.vdd", portfolio + "Portfolio.vde",
                                  portfolio + "Portfolio.vdp", portfolio + "Portfolio.vdt"};
    const auto portfolioNamed = [](const QString& name) {
        vd::PortfolioEntry entry;
        entry.Number = 1;
        entry.Name.assign(name);
        vd::portfolios().PortfolioList = {vd::PortfolioEntry{}, entry};
        vd::modPortfolio::PORTFOLIO_Save();
    };
    const auto loadedPortfolio = [] {
        const auto& list = vd::portfolios().PortfolioList;
        return list.size() == 2 ? list[1].Name.trimmed() : QString();
    };
    QByteArray oldPrices;
    const KilledWork works[] = {
        {"backup of the price data",
         [&] { writeFile("out/Prices.zip", "old"); writeFile(prices + "_A.vdd", QByteArray(3000, 'a')); },
         [&] {
             vd::CD_frmBackup& wizard = vd::CD_frmBackup::instance();
             wizard.Show();
             ModalScript script;
             script.chooseSaveFile(path("out/Prices.zip")).answerMessageBox(vd::CD_frmMsgbox::Yes);
             wizard.lblBackupPriceData_Click();
             wizard.Unload();
         },
         [&] { return readFile("out/Prices.zip") == "old" || readFile("out/Prices.zip").startsWith("PK"); }},
        {"restore of prices and portfolios",
         [&] {
             for (const QString& file : restored)
                 writeFile(file, "old");
         },
         [&] {
             vd::shell::ArkbelArchive archive;
             archive.Open(path("all.zip"));
             std::vector<vd::shell::RestoreStep> steps;
             const QStringList names = archive.entryNames();
             for (qint64 i = 0; i < names.size(); ++i)
                 steps.push_back({i, names[i].endsWith(".vdd") ? vd::core().PriceDataPath : vd::core().PortfolioPath});
             vd::shell::restoreStaged(archive, steps, vd::shell::restoreStagingFolder());
             archive.Close();
         },
         [&] {
             QSet<QString> states;
             for (const QString& file : restored)
                 states << QString::fromUtf8(readFile(file)).section(' ', 0, 0);
             return states.size() == 1;
         }},
        {"import of a year of prices",
         [&] {
             QDir(path("Data/Incoming/ASX")).removeRecursively();
             QDir().mkpath(path("Data/Incoming/ASX/Processed"));
             QDir().mkpath(path("Data/Incoming/ASX/Excluded"));
             QDir(path(prices)).removeRecursively();
             QDir().mkpath(path(prices));
             writeFile("Data/Incoming/ASX/old.txt", barsOfAbc(QDate(2003, 1, 6), QDate(2003, 1, 10)));
             importIncoming();
             oldPrices = readFile(prices + "_ABC.vdd");
             writeFile("Data/Incoming/ASX/year.txt", barsOfAbc(QDate(2003, 1, 13), QDate(2003, 12, 31)));
         },
         [] { importIncoming(); },
         [&] {
             const bool waiting = QFileInfo::exists(path("Data/Incoming/ASX/year.txt"));
             return readFile(prices + "_ABC.vdd") == oldPrices ? waiting : QFileInfo(path(prices + "_ABC.vdd")).size() > oldPrices.size() * 10;
         }},
        {"portfolio save", [&] { portfolioNamed("Old"); }, [&] { portfolioNamed("New"); },
         [&] { return loadedPortfolio() == "Old" || loadedPortfolio() == "New"; }},
    };
    struct RealSteps {
        ~RealSteps() { vd::seams().Files = vd::FileSteps::real(); }
    } realStepsAfter;
    for (const KilledWork& work : works) {
        SCOPED_TRACE(work.name);
        // Killed before step 1, 2, ... until a run ends before its kill:
        // that run took every step.
        int boxes[2] = {0, 0};
        int steps = 0;
        for (bool finished = false; !finished; ++steps) {
            SCOPED_TRACE(testing::Message() << "killed before step " << steps + 1);
            ASSERT_LT(steps, 200) << "the work never ended";
            work.prepare();
            finished = !vd::testing_steps::killedBeforeStepInChild(steps + 1, [&] { work.run(); });
            const int shown = startAgain();
            EXPECT_LE(shown, finished ? 0 : 1);
            if (!finished)
                ++boxes[std::min(shown, 1)];
            EXPECT_TRUE(work.whole());
            EXPECT_EQ(temporaryNamesBelow(root()), QStringList());
            EXPECT_EQ(startAgain(), 0) << "told once";
        }
        --steps; // the last run was not killed
        ASSERT_GT(steps, 0);
        std::printf("vd | %s | %d steps | killed before each, then started: %d starts with one box, %d with none\n",
                    work.name, steps, boxes[1], boxes[0]);
    }
}
