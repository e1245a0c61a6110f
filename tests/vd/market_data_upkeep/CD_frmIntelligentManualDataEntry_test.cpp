// The manual data entry dialog: its opening on the priority symbols, the
// symbol list, the checks of a typed bar, the bar on disk before the alert
// check, the round of symbols for another date, and closing.
#include "tests/vd/market_data_forms/market_dialog.h"

#include "platform/grid/grid.h"
#include "platform/ui/form.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/core/clock.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data_upkeep/CD_frmIntelligentManualDataEntry.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <gmock/gmock.h>

namespace CD_frmIntelligentManualDataEntry_test {
using namespace vd;
using platform::ui::ModalBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Works the manual data entry dialog from opening to closing, against watch lists and price files
// that the tests write first. A watch list is stored and entered in the priority settings, then
// the dialog is opened with hooks that record alert checks, chart redraws and desktop refreshes in
// the fixture. A bar is typed into the boxes and added by a click, and the result is read from the
// price file, the list and those records. Answers to modal boxes must be queued before the action
// that raises them. A separate tray form shows whether the dialog holds the input or has released
// it.
PriceRecord withChange(PriceRecord record, float change)
{
    record.Change = change;
    return record;
}

} // namespace

// Each test gets a fresh fixture, while the settings, clock, hooks and market watch context are
// reached through global functions. That is why set-up and tear-down have to put the clock and the
// context in order.
class ManualEntryDialog : public MarketDialog {
protected:
    void SetUp() override
    {
        MarketDialog::SetUp();
        // The context is shared by the whole process, so it is cleared before the test as well as
        // after it.
        vd::marketWatch().reset();
        // Monday 20 January 2003, 10:00. The dates picked in the tests lie a week earlier, so they
        // are in the past whatever day the tests run.
        pinClock(toOleDate(QDateTime(QDate(2003, 1, 20), QTime(10, 0))));
        tray = std::make_unique<platform::ui::Form>(QStringLiteral("CD_frmSystray"),
                                                    platform::ui::Form::Placement::Window);
        // Loaded but not shown; the tests only read whether it is enabled.
        tray->Load();
    }
    void TearDown() override
    {
        // The tray has to go before the base tear-down, which expects no form to be loaded any
        // more.
        tray->Unload();
        tray.reset();
        unpinClock();
        vd::marketWatch().reset();
        MarketDialog::TearDown();
    }

    // Makes the watch list `name` of `symbols` the first priority list.
    void prioritise(const QString& name, const QStringList& symbols, int slot = 0)
    {
        QByteArray records;
        // A watch list is a row of 15-byte records without separators. "BHP" is filled up with 12
        // blanks, a longer text would be cut at 15, and two symbols make a file of 30 bytes.
        for (const QString& symbol : symbols)
            records += symbol.leftJustified(15, u' ', true).toLatin1();
        writeFile("Data/Watch Lists/ASX/" + name + ".vdl", records);
        // The setting holds the bare name, without folder or extension. The slot must lie inside
        // the settings array; 0 is the first priority.
        modSettings::record().UserSettings.SymbolPriority.SymbolPriority[std::size_t(slot)] = name;
    }

    // Returns null when the dialog gives up during Invoke, so callers check the result before they
    // touch a control. The hooks are set before Invoke, so they are in place for anything the
    // dialog does from its first moment.
    CD_frmIntelligentManualDataEntry* open()
    {
        // The alert check, the charts and the desktop page lie above the
        // dialog, which reaches them through the shell's hooks.
        WindowHooks& hooks = windowHooks();
        hooks.checkAlerts = [this](const QString& symbol) {
            alertChecks << symbol;
            // Reading the file inside the hook captures the disk at the moment of the alert check.
            // A read after the click could not tell whether the bar was written before or after
            // it. The copy is replaced on each call, while the symbols accumulate.
            onDiskAtAlertCheck = readPrices(symbol);
        };
        hooks.redrawSymbolCharts = [this](const QString& symbol) { chartsRedrawn << symbol; };
        hooks.refreshDesktop = [this] { ++desktopUpdates; };
        dialog = CD_frmIntelligentManualDataEntry::Invoke();
        return dialog;
    }

    // Dereferences the dialog, so it may be used only after a successful open() and before the
    // dialog closes.
    template <typename Control> Control& control(const QString& name) { return controlOf<Control>(*dialog, name); }
    void click(const QString& name) { clickOn(*dialog, name); }
    platform::grid::Grid& symbols() { return control<platform::grid::Grid>(QStringLiteral("lstSymbols")); }
    QStringList listed()
    {
        QStringList rows;
        // Grid rows count from 1 up to and including Rows(). An empty grid skips the loop and
        // gives an empty list.
        for (int row = 1; row <= symbols().Rows(); ++row)
            rows << symbols().CellText(row, 1);
        return rows;
    }
    QString entrySymbol() { return control<QLabel>(QStringLiteral("lblSymbol")).text(); }

    void pickDate(ModalScript& script, const QDate& day)
    {
        // The day is queued first, because the click on the date label opens the calendar that
        // uses it. The same label then shows the chosen date.
        script.clickDay(day);
        click(QStringLiteral("lblDate"));
    }
    // Types high, low, open, close and volume.
    void typeBar(const QString& high, const QString& low, const QString& open, const QString& close,
                 const QString& volume)
    {
        // setText replaces the whole content of a box, so nothing remains from an earlier bar.
        control<QLineEdit>(QStringLiteral("txtHigh")).setText(high);
        control<QLineEdit>(QStringLiteral("txtLow")).setText(low);
        control<QLineEdit>(QStringLiteral("txtOpen")).setText(open);
        control<QLineEdit>(QStringLiteral("txtClose")).setText(close);
        control<QLineEdit>(QStringLiteral("txtVolume")).setText(volume);
    }
    // Five days from Monday to Friday, with a placeholder on Wednesday. realBar takes the close
    // before the open, so Friday closes at 1.40, the price from which the change of the next bar
    // is measured. Each call builds a new vector, which a test may alter freely.
    std::vector<PriceRecord> history() const
    {
        return {realBar(kMon6, 1.00f, 1.00f), realBar(kTue7, 1.10f, 1.00f), placeholderOn(kWed8),
                realBar(kThu9, 1.30f, 1.20f), realBar(kFri10, 1.40f, 1.30f)};
    }

    std::unique_ptr<platform::ui::Form> tray;
    // Becomes null if the dialog deletes itself on closing. Checks after a close therefore read
    // "dialog && dialog->isLoaded()", which covers both a deleted and a merely unloaded dialog.
    QPointer<CD_frmIntelligentManualDataEntry> dialog;
    QStringList alertChecks;
    QStringList chartsRedrawn;
    std::vector<PriceRecord> onDiskAtAlertCheck;
    int desktopUpdates = 0;
};

TEST_F(ManualEntryDialog, without_priority_symbols_it_says_so_and_closes)
{
    // A list whose only symbols could not name a file counts as none.
    prioritise(QStringLiteral("Odd"), {QStringLiteral("../X"), QStringLiteral("B.HP")});
    ModalScript script;
    // The message appears inside open(), so its answer has to be ready before that call.
    script.answerMessageBox(CD_frmMsgbox::Ok);

    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text,
              "The were no 'priority symbols' found. Please configure symbol priority in the settings menu.");
    EXPECT_EQ(script.shown()[0].title, "Error");
    EXPECT_EQ(script.shown()[0].type, CD_frmMsgbox::OkOnly);
    // Giving up must not leave the other forms disabled.
    EXPECT_TRUE(tray->isEnabled());
}

TEST_F(ManualEntryDialog, opens_on_the_valid_priority_symbols_each_once_with_the_first_selected)
{
    // The lists are joined in slot order: NAB and ANZ from slot 0, then BHP from slot 3. A/B is
    // dropped as invalid and the second NAB as a duplicate, which leaves NAB, ANZ, BHP in list
    // order, not sorted. The unused slots between do not end the search.
    prioritise(QStringLiteral("Banks"), {QStringLiteral("NAB"), QStringLiteral("ANZ"), QStringLiteral("A/B")});
    prioritise(QStringLiteral("Miners"), {QStringLiteral("BHP"), QStringLiteral("NAB")}, 3);
    ModalScript script;

    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(tray->isEnabled());
    EXPECT_EQ(listed(), (QStringList{"NAB", "ANZ", "BHP"}));
    EXPECT_EQ(symbols().CellIcon(1, 1), platform::grid::icons::kPriceData);
    EXPECT_EQ(symbols().SelectedRow(), 1);
    EXPECT_EQ(entrySymbol(), "NAB");
    // The dialog opens without a date, so one must be picked before a bar can be added.
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblDate")).text(), "");

    // Escape is OK, which asks first while symbols remain.
    script.answerMessageBox(CD_frmMsgbox::No);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isLoaded());
    script.answerMessageBox(CD_frmMsgbox::Yes);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog && dialog->isLoaded());
    EXPECT_TRUE(tray->isEnabled());
}

TEST_F(ManualEntryDialog, an_empty_form_without_a_date_gives_six_messages_and_leaves_the_file_alone)
{
    prioritise(QStringLiteral("Miners"), {QStringLiteral("BHP")});
    writePrices(QStringLiteral("BHP"), history());
    // The raw bytes are kept, so that even a rewrite with equal prices in another form would be
    // noticed.
    const QByteArray before = readFile("Data/Price Data/ASX/_BHP.vdd");
    ModalScript script;
    ASSERT_NE(open(), nullptr);

    script.closeExceptionList();
    click(QStringLiteral("lblAddData"));
    // All faults are gathered in one list instead of stopping at the first. The order is fixed
    // too: date, volume, low, high, open, close.
    EXPECT_THAT(script.lastExceptionList(),
                ElementsAre("[DATA ENTRY ERROR] Invalid date.", "[DATA ENTRY ERROR] Invalid volume.",
                            "[DATA ENTRY ERROR] Invalid low.", "[DATA ENTRY ERROR] Invalid high.",
                            "[DATA ENTRY ERROR] Invalid open.", "[DATA ENTRY ERROR] Invalid close."));
    EXPECT_EQ(readFile("Data/Price Data/ASX/_BHP.vdd"), before);
    EXPECT_THAT(alertChecks, IsEmpty());
    EXPECT_EQ(listed(), QStringList{"BHP"});

    // The typed values stay; a high below the low fails the high, open and close.
    pickDate(script, kMon13);
    // The low of 10 passes. The high of 9 lies under it, and 9.5 is below the low and above the
    // high, so open and close fail with it.
    typeBar("9", "10", "9.5", "9.5", "100");
    script.closeExceptionList();
    click(QStringLiteral("lblAddData"));
    EXPECT_THAT(script.lastExceptionList(), ElementsAre("[DATA ENTRY ERROR] Invalid high.",
                                                        "[DATA ENTRY ERROR] Invalid open.",
                                                        "[DATA ENTRY ERROR] Invalid close."));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtLow")).text(), "10");
    EXPECT_EQ(readFile("Data/Price Data/ASX/_BHP.vdd"), before);

    // BHP is still listed, so OK asks before it closes.
    script.answerMessageBox(CD_frmMsgbox::Yes);
    click(QStringLiteral("lblOK"));
}

TEST_F(ManualEntryDialog, each_bar_is_on_disk_before_the_alert_check_and_the_round_starts_again_for_another_date)
{
    prioritise(QStringLiteral("Miners"), {QStringLiteral("BHP"), QStringLiteral("NEW")});
    writePrices(QStringLiteral("BHP"), history());
    ModalScript script;
    ASSERT_NE(open(), nullptr);
    // A symbol added later takes part in this round only.
    control<QLineEdit>(QStringLiteral("txtSymbol")).setText(QStringLiteral("RIO"));
    click(QStringLiteral("lblAdd"));
    ASSERT_EQ(listed(), (QStringList{"BHP", "NEW", "RIO"}));
    // Adding RIO does not move the entry away from BHP.
    ASSERT_EQ(entrySymbol(), "BHP");

    // BHP on the weekday after its last bar.
    pickDate(script, kMon13);
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblDate")).text(), "13/1/03");
    // The volume is typed with a thousands separator and has to arrive as 1000.
    typeBar("1.50", "1.40", "1.42", "1.45", "1,000");
    click(QStringLiteral("lblAddData"));
    // realBar supplies close and open; high, low and volume are then set to the typed values. The
    // change is measured from Friday's close: 1.45 - 1.40 = 0.05.
    PriceRecord bhp = realBar(kMon13, 1.45f, 1.42f);
    bhp.High = 1.50f;
    bhp.Low = 1.40f;
    bhp.Volume = 1000;
    bhp = withChange(bhp, 0.05f);
    auto expected = history();
    expected.push_back(bhp);
    EXPECT_THAT(alertChecks, ElementsAre("BHP"));
    // The file already held all six bars when the alert check was called. Monday follows Friday
    // directly, with no records for the weekend.
    EXPECT_THAT(onDiskAtAlertCheck, ::testing::ElementsAreArray(expected));
    EXPECT_THAT(chartsRedrawn, ElementsAre("BHP"));
    // Read again after the click, to show that nothing later in the step altered the file.
    EXPECT_EQ(readPrices(QStringLiteral("BHP")), expected);
    // The row is gone, the boxes are empty, the date stays, and the last row is next.
    EXPECT_EQ(listed(), (QStringList{"NEW", "RIO"}));
    EXPECT_EQ(entrySymbol(), "RIO");
    // Two rows remain and the second is selected: the dialog goes to the last row, not to the one
    // that moved up into the place of BHP.
    EXPECT_EQ(symbols().SelectedRow(), 2);
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtHigh")).text(), "");
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblDate")).text(), "13/1/03");

    // RIO has no price file: its file holds the one bar, change close minus open, and no alert check runs.
    typeBar("2", "1", "1", "1.1", "0");
    click(QStringLiteral("lblAddData"));
    ASSERT_EQ(readPrices(QStringLiteral("RIO")).size(), 1u);
    // An exact comparison. Subtracting the floats 1.1f and 1.0f gives about 0.10000002, which is
    // not 0.1f, so the change cannot be a plain float difference.
    EXPECT_EQ(readPrices(QStringLiteral("RIO"))[0].Change, 0.1f);
    EXPECT_EQ(readPrices(QStringLiteral("RIO"))[0].Symbol.trimmed(), "RIO");
    EXPECT_THAT(alertChecks, ElementsAre("BHP"));

    // The last symbol: Yes starts again with the symbols the dialog opened with.
    script.answerMessageBox(CD_frmMsgbox::Yes);
    typeBar("2", "1", "1", "1", "0");
    click(QStringLiteral("lblAddData"));
    EXPECT_EQ(script.shown().back().text, "Would you like to enter data for another date?.");
    EXPECT_EQ(script.shown().back().title, "Question");
    EXPECT_EQ(script.shown().back().type, CD_frmMsgbox::YesNo);
    // RIO is missing because it was typed in after opening and is not part of the starting set.
    EXPECT_EQ(listed(), (QStringList{"BHP", "NEW"}));
    EXPECT_EQ(entrySymbol(), "NEW");
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblDate")).text(), "13/1/03");

    // No closes the dialog, which rebuilds the desktop page and enables the other forms.
    symbols().setSelectedRow(1);
    typeBar("2", "1", "1", "1", "0");
    click(QStringLiteral("lblAddData"));
    script.answerMessageBox(CD_frmMsgbox::No);
    typeBar("2", "1", "1", "1", "0");
    click(QStringLiteral("lblAddData"));
    EXPECT_FALSE(dialog && dialog->isLoaded());
    // Five bars have been added by now, yet the desktop page is refreshed once, on closing.
    EXPECT_EQ(desktopUpdates, 1);
    EXPECT_TRUE(tray->isEnabled());
}

TEST_F(ManualEntryDialog, typed_symbols_are_upper_case_valid_and_listed_once)
{
    prioritise(QStringLiteral("Miners"), {QStringLiteral("BHP")});
    ModalScript script;
    ASSERT_NE(open(), nullptr);
    auto& box = control<QLineEdit>(QStringLiteral("txtSymbol"));

    QTest::keyClicks(&box, QStringLiteral("rio"));
    EXPECT_EQ(box.text(), "RIO");
    // The capitals replace the typed text, and the cursor must stay behind the last letter, or the
    // next key would land in the wrong place.
    EXPECT_EQ(box.cursorPosition(), 3);
    // Enter in the box adds the symbol, and tries no bar (no exception list).
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"BHP", "RIO"}));
    // The added text stays selected, so the next symbol typed replaces it.
    EXPECT_EQ(box.selectedText(), "RIO");
    EXPECT_EQ(symbols().SelectedRow(), 1); // adding leaves the selection
    // RIO is still in the box, so this adds it a second time; the list stays as it is.
    click(QStringLiteral("lblAdd"));
    EXPECT_EQ(listed(), (QStringList{"BHP", "RIO"}));

    // Text that cannot be a symbol never reaches a file name.
    for (const QString& typed : {QStringLiteral("../ETC"), QStringLiteral("A B"), QStringLiteral("ABCDEFGHIJKLMNOP")}) {
        script.answerMessageBox(CD_frmMsgbox::Ok);
        box.setText(typed);
        click(QStringLiteral("lblAdd"));
        EXPECT_EQ(script.shown().back().text, "Valid symbols contain only letters and digits.") << typed.toStdString();
        EXPECT_EQ(script.shown().back().title, "Symbol Error");
        EXPECT_EQ(script.shown().back().type, CD_frmMsgbox::OkOnly);
    }
    EXPECT_EQ(listed(), (QStringList{"BHP", "RIO"}));
    // Covers the Enter key above as well: had it also tried to add a bar, the empty form would
    // have raised an exception list.
    EXPECT_THAT(script.shown(ModalBox::ExceptionList), IsEmpty());

    script.answerMessageBox(CD_frmMsgbox::Yes);
    click(QStringLiteral("lblOK"));
}

TEST_F(ManualEntryDialog, removing_symbols_and_adding_a_bar_without_a_selection_are_refused_with_a_message)
{
    prioritise(QStringLiteral("Miners"), {QStringLiteral("BHP"), QStringLiteral("RIO"), QStringLiteral("WPL")});
    ModalScript script;
    ASSERT_NE(open(), nullptr);

    // Delete in the list removes the selected row; the last row is selected next.
    QTest::keyClick(symbols().view(), Qt::Key_Delete);
    EXPECT_EQ(listed(), (QStringList{"RIO", "WPL"}));
    EXPECT_EQ(entrySymbol(), "WPL");

    click(QStringLiteral("lblRemoveAllSymbols"));
    EXPECT_THAT(listed(), IsEmpty());
    script.answerMessageBox(CD_frmMsgbox::Ok);
    click(QStringLiteral("lblAddData"));
    // An empty list has its own message, different from the one for a list without a selection
    // further down.
    EXPECT_EQ(script.shown().back().text, "Please add the symbols that you would to add data to.");
    EXPECT_EQ(script.shown().back().title, "Error");

    // Symbols added after "clear all" are not selected.
    control<QLineEdit>(QStringLiteral("txtSymbol")).setText(QStringLiteral("NCM"));
    click(QStringLiteral("lblAdd"));
    ASSERT_EQ(symbols().SelectedRow(), 0);
    // Two answers for the two refused clicks below, used in order.
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok);
    click(QStringLiteral("lblRemoveSymbol"));
    EXPECT_EQ(script.shown().back().text, "Please select the symbol that you wish to remove.");
    EXPECT_EQ(script.shown().back().title, "Remove Error");
    typeBar("2", "1", "1", "1", "0");
    // No date was picked either, but the missing selection is what gets reported, so that check
    // comes before the checks of the bar.
    click(QStringLiteral("lblAddData"));
    EXPECT_EQ(script.shown().back().text, "Please select the symbol that you wish to add data to.");
    EXPECT_EQ(script.shown().back().title, "Error");
    EXPECT_FALSE(QFile::exists(priceFile(QStringLiteral("NCM"))));

    // Closing asks while rows remain: No keeps the dialog open.
    script.answerMessageBox(CD_frmMsgbox::No);
    click(QStringLiteral("lblOK"));
    EXPECT_EQ(script.shown().back().text,
              "There are still symbols that remain to be updated, are you sure you want to exit?");
    EXPECT_EQ(script.shown().back().title, "Exit Confirmation");
    EXPECT_TRUE(dialog->isLoaded());
    // With an empty list it closes at once.
    click(QStringLiteral("lblRemoveAllSymbols"));
    click(QStringLiteral("lblOK"));
    EXPECT_FALSE(dialog && dialog->isLoaded());
    EXPECT_EQ(desktopUpdates, 1);
}

TEST_F(ManualEntryDialog, a_date_that_the_price_file_cannot_hold_is_refused_and_the_file_left_alone)
{
    prioritise(QStringLiteral("Miners"), {QStringLiteral("BHP")});
    auto damaged = history();
    // Turns the first bar, Monday 6 January, into one for a Sunday. The record is otherwise
    // unchanged, so the date is the only thing wrong with the file.
    damaged[0].Date = toOleDate(QDate(2003, 1, 5)); // a Sunday
    writePrices(QStringLiteral("BHP"), damaged);
    const QByteArray before = readFile("Data/Price Data/ASX/_BHP.vdd");
    ModalScript script;
    ASSERT_NE(open(), nullptr);

    pickDate(script, kMon13);
    typeBar("2", "1", "1", "1", "0");
    script.closeExceptionList();
    click(QStringLiteral("lblAddData"));
    // 13 January is accepted in the round test above, and the prices are valid too. The fault lies
    // in the stored history, and the dialog reports it as an invalid date.
    EXPECT_THAT(script.lastExceptionList(), ElementsAre("[DATA ENTRY ERROR] Invalid date."));
    EXPECT_EQ(readFile("Data/Price Data/ASX/_BHP.vdd"), before);
    // The symbol stays in the list, since no bar was added for it.
    EXPECT_EQ(listed(), QStringList{"BHP"});

    script.answerMessageBox(CD_frmMsgbox::Yes);
    click(QStringLiteral("lblOK"));
}
} // namespace CD_frmIntelligentManualDataEntry_test
