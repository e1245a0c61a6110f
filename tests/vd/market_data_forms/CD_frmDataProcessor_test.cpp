// The data processor's window: its queue, its options, the run behind Start,
// the two bars, the questions of Exit and the exception list at the end.
#include "tests/vd/market_data_forms/data_processor_window.h"

#include "platform/ui/form.h"
#include "platform/ui/twips.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/CD_frmWorking.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

namespace CD_frmDataProcessor_test {
using namespace vd;
using platform::ui::ModalBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const QByteArray kBhpAndNab = "BHP,20030106,1,1,1,1,100\nNAB,20030106,2,2,2,2,200\n";
const QString kConfirmExit = QStringLiteral("Are you sure you want to exit the Data Processor?");

QStringList exceptionListShown(const ModalScript& script)
{
    const auto lists = script.shown(ModalBox::ExceptionList);
    return lists.empty() ? QStringList() : lists.front().details.value(QStringLiteral("messages")).toStringList();
}

} // namespace

TEST_F(DataProcessorWindow, opening_queues_import_files_excludes_the_rest_and_disables_the_other_forms)
{
    for (const char* name : {"a.txt", "b.sez", "c.csv", "D.TXT"})
        writeIncoming(name, "");
    platform::ui::Form tray(QStringLiteral("CD_frmSystray"), platform::ui::Form::Placement::Window);
    tray.Load();
    ModalScript script;

    open();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().isEnabled());
    EXPECT_FALSE(tray.isEnabled());
    EXPECT_FALSE(CD_frmWorking::instance().isLoaded()); // the busy window is gone again
    EXPECT_EQ(incoming(), (QStringList{"a.txt", "b.sez"}));
    EXPECT_EQ(excluded(), (QStringList{"D.TXT", "c.csv"}));
    EXPECT_EQ(statusLine(), "");

    // Exit before Start asks first; No keeps the window open.
    script.answerMessageBox(CD_frmMsgbox::No);
    click(QStringLiteral("lblExit"));
    EXPECT_TRUE(window().isVisible());

    // Escape is Exit. Closing shows the exception list and enables the other forms.
    script.answerMessageBox(CD_frmMsgbox::Yes).closeExceptionList();
    QTest::keyClick(&window(), Qt::Key_Escape);
    EXPECT_FALSE(window().isLoaded());
    EXPECT_TRUE(tray.isEnabled());
    const auto questions = script.shown(ModalBox::MessageBox);
    ASSERT_EQ(questions.size(), 2u);
    for (const auto& question : questions) {
        EXPECT_EQ(question.text, kConfirmExit);
        EXPECT_EQ(question.title, "Confirm exit");
        EXPECT_EQ(question.type, CD_frmMsgbox::YesNo);
    }
    EXPECT_THAT(exceptionListShown(script),
                ElementsAre("[FILE EXCLUDED] D.TXT does not appear to be of a valid format.",
                            "[FILE EXCLUDED] c.csv does not appear to be of a valid format."));
    tray.Unload();
}

TEST_F(DataProcessorWindow, an_empty_folder_has_no_files_to_process_and_then_the_silent_mode_shows_nothing)
{
    ModalScript script;
    open();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(statusLine(), "No files to process");
    script.answerMessageBox(CD_frmMsgbox::Yes);
    click(QStringLiteral("lblExit"));
    EXPECT_FALSE(window().isLoaded());

    open(true);
    EXPECT_FALSE(window().isLoaded());
    EXPECT_FALSE(window().isVisible());

    writeIncoming("a.txt", kBhpAndNab);
    open(true);
    EXPECT_TRUE(window().isVisible());
    script.answerMessageBox(CD_frmMsgbox::Yes);
    click(QStringLiteral("lblExit"));
    EXPECT_FALSE(window().isLoaded());
}

TEST_F(DataProcessorWindow, a_full_run_imports_every_file_fills_both_bars_and_shows_the_exception_list)
{
    writeIncoming("a.txt", "BHP,20030106,150,160,140,155,1000\n"
                           "NAB,20030106,2000,2100,1900,2050,500\n"
                           "BHP,20030107,155,165,150,160,1200\n");
    writeIncoming("b.sez", "NAB,20030107,2050,2100,2000,2080,700\n"
                           "BHP,20030110,160,170,150,165,900\n");
    writeIncoming("notes.csv", "not prices\n");
    auto& options = modSettings::record().UserSettings.DataProcessor;
    options.PriceInCents = true;
    options.UsePSymbols = true;
    ModalScript script;
    script.closeExceptionList();

    open();
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkPriceInCents")).isChecked());
    ASSERT_TRUE(control<QCheckBox>(QStringLiteral("chkUsePrioritySymbols")).isChecked());
    control<QCheckBox>(QStringLiteral("chkUsePrioritySymbols")).click();
    startAndWaitForTheRun();

    // Start stored the options.
    EXPECT_TRUE(options.PriceInCents);
    EXPECT_FALSE(options.UsePSymbols);
    // Every bar of both files, prices read as cents; Friday's bar after
    // Tuesday's leaves placeholders on Wednesday and Thursday.
    EXPECT_EQ(priceFiles(), (QStringList{"_BHP.vdd", "_NAB.vdd"}));
    const auto bhp = readPrices("BHP");
    ASSERT_EQ(bhp.size(), 5u);
    EXPECT_EQ(bhp[0].Close, 1.55f);
    EXPECT_TRUE(bhp[2].isPlaceholder());
    EXPECT_TRUE(bhp[3].isPlaceholder());
    EXPECT_EQ(bhp[4].Close, 1.65f);
    EXPECT_EQ(readPrices("NAB").size(), 2u);
    EXPECT_THAT(incoming(), IsEmpty());
    EXPECT_EQ(processed(), (QStringList{"a.txt", "b.sez"}));

    // The window shows the finished run.
    const int fullBar = platform::ui::twipsToPixels(CD_frmDataProcessor::kFullBarWidth);
    EXPECT_EQ(control<QLabel>(QStringLiteral("picFiles")).width(), fullBar);
    EXPECT_EQ(control<QLabel>(QStringLiteral("picProgress")).width(), fullBar);
    EXPECT_EQ(statusLine(), "All files processed...");
    EXPECT_FALSE(control<QLabel>(QStringLiteral("lblStart")).isVisible());
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkPriceInCents")).isVisible());
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkCloseAfterFileCompletes")).isVisible());
    EXPECT_FALSE(window().importRunning());
    EXPECT_THAT(exceptionListShown(script),
                ElementsAre("[FILE EXCLUDED] notes.csv does not appear to be of a valid format."));

    // Every file was processed: Exit closes without a question.
    click(QStringLiteral("lblExit"));
    EXPECT_FALSE(window().isLoaded());
    EXPECT_EQ(script.shown().size(), 1u);
}

// The priority symbols come from the market's ten watch-list names (and the
// holdings, none here); bars of other symbols are not stored, yet every file
// is processed.
TEST_F(DataProcessorWindow, priority_mode_stores_only_the_symbols_of_the_named_watch_lists)
{
    writeFile("Data/Watch Lists/ASX/Banks.vdl", QByteArray("NAB").leftJustified(15, ' '));
    const struct {
        const char* name;
        QStringList watchLists;
        QStringList stored;
    } cases[] = {
        {"no priority symbols", {}, {}},
        {"a list named in the fourth slot", {"", "", "", "Banks"}, {"_NAB.vdd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path("Data/Price Data/ASX")).removeRecursively();
        QDir().mkpath(path("Data/Price Data/ASX"));
        QDir(path("Data/Incoming/ASX/Processed")).removeRecursively();
        writeIncoming("a.txt", kBhpAndNab);
        writeIncoming("b.txt", kBhpAndNab);
        auto& settings = modSettings::record().UserSettings;
        settings.DataProcessor.UsePSymbols = true;
        settings.SymbolPriority.IncludeCurrentHoldings = true;
        settings.SymbolPriority.IncludePriorHoldings = true;
        settings.SymbolPriority.SymbolPriority = {};
        for (int slot = 0; slot < c.watchLists.size(); ++slot)
            settings.SymbolPriority.SymbolPriority[slot] = c.watchLists[slot];
        ModalScript script;

        open();
        startAndWaitForTheRun();
        EXPECT_EQ(priceFiles(), c.stored);
        EXPECT_EQ(processed(), (QStringList{"a.txt", "b.txt"}));
        EXPECT_EQ(statusLine(), "All files processed...");
        click(QStringLiteral("lblExit"));
        EXPECT_FALSE(window().isLoaded());
    }
}

TEST_F(DataProcessorWindow, stop_after_this_file_leaves_the_other_files_in_the_incoming_folder)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        writeIncoming(name, kBhpAndNab);
    ModalScript script;
    open();
    // Ticked once the run is under way, before its first file is done.
    startAndWaitForTheRun([&] { control<QCheckBox>(QStringLiteral("chkCloseAfterFileCompletes")).click(); });

    EXPECT_EQ(processed(), QStringList{"a.txt"});
    EXPECT_EQ(incoming(), (QStringList{"b.txt", "c.txt"}));
    EXPECT_EQ(statusLine(), "a.txt");

    // Not every file was processed: Exit asks first.
    script.answerMessageBox(CD_frmMsgbox::Yes);
    click(QStringLiteral("lblExit"));
    EXPECT_FALSE(window().isLoaded());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, kConfirmExit);
}

// Exit while the run is in progress must not cut a file short: once
// confirmed, the run stops after the current file and the window closes.
TEST_F(DataProcessorWindow, exit_during_a_run_asks_first_then_stops_after_the_current_file_and_closes)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        writeIncoming(name, kBhpAndNab);
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Yes);
    open();

    // Clicks Exit as soon as the run lets events through.
    QTimer exitDuringTheRun;
    exitDuringTheRun.setInterval(0);
    QObject::connect(&exitDuringTheRun, &QTimer::timeout, &exitDuringTheRun, [&] {
        if (window().importRunning()) {
            exitDuringTheRun.stop();
            click(QStringLiteral("lblExit"));
        }
    });
    exitDuringTheRun.start();
    startAndWaitForTheRun();

    EXPECT_FALSE(exitDuringTheRun.isActive()) << "the run never let events through";
    EXPECT_FALSE(window().isLoaded());
    EXPECT_EQ(processed(), QStringList{"a.txt"});
    EXPECT_EQ(incoming(), (QStringList{"b.txt", "c.txt"}));
    EXPECT_EQ(readPrices("BHP").size(), 1u);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, kConfirmExit);
}

// With a short date whose day and month cannot be told apart, the run warns
// in the platform's own message box, not in the program's.
TEST_F(DataProcessorWindow, the_date_order_warning_shows_in_the_platforms_own_box)
{
    RegionalSettings::pin(QLocale(QLocale::Japanese, QLocale::Japan)); // year/month/day
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    open();
    startAndWaitForTheRun();

    ASSERT_EQ(script.shown().size(), 1u);
    const auto& warning = script.shown()[0];
    EXPECT_EQ(warning.title, "Error");
    EXPECT_EQ(warning.text, "ERROR: Cannot determine date format! - Defaulting to DD/MM/YYYY format");
    EXPECT_TRUE(warning.details.value(QStringLiteral("platform")).toBool());
    EXPECT_EQ(statusLine(), "All files processed...");
    click(QStringLiteral("lblExit"));
    EXPECT_FALSE(window().isLoaded());
}
} // namespace CD_frmDataProcessor_test
