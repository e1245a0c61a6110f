#include "vd/shell/startup.h"

#include "platform/shell/instance_marker.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/main_window.h"
#include "platform/ui/form_instances.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/core/modMain.h"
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
#include "vd/portfolio_view/VIEW_frmPortfolio.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmSplash.h"
#include "vd/ui_common/UTIL_modForm.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>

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
    QTRY_VERIFY_WITH_TIMEOUT(!vd::core().SplashDisplayed, 30000);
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
    QTRY_VERIFY_WITH_TIMEOUT(!vd::core().SplashDisplayed, 30000);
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

// Runs `write` in a child process that is killed part way through it.
bool killedPartWay(const std::function<void()>& write)
{
    const pid_t child = ::fork();
    if (child == 0) {
        write();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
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
    ASSERT_TRUE(killedPartWay([] {
        vd::modMain::Startup();
        vd::VIEW_frmCharting::loaded().D(0).setCellText(1, vd::design_columns::kMain, QStringLiteral("ABC Price"));
        ModalScript script;
        script.typeName(QStringLiteral("Mine"));
        vd::seams().Files = vd::testing_steps::killedBeforeStep(1);
        vd::modCharting::cChart_SaveFile();
    }));
    ASSERT_TRUE(killedPartWay([] {
        vd::seams().Files = vd::testing_steps::killedBeforeStep(1);
        vd::modMarketWatch::WATCHLIST_SAVE(QStringLiteral("Mine"));
    }));
    ASSERT_TRUE(killedPartWay([] {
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
