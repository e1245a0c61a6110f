// The split adjustment dialog: opening on the stored range, the ratio's
// messages, the adjustment written to the price file, the range picked with
// the date picker, and the information manager active again afterwards.
#include "tests/vd/market_data_forms/market_dialog.h"

#include "platform/ui/form.h"
#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "vd/market_data_upkeep/CD_frmSplitAdjustment.h"
#include "vd/market_data/modStockData.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gmock/gmock.h>

namespace CD_frmSplitAdjustment_test {
using namespace vd;
using platform::ui::ModalBox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Five stored days, Monday to Friday, that the tests write to a price file, adjust through the
// dialog and compare with a fresh copy. The arguments of bar are date, close, open, change and
// volume, so Tuesday closes at 3, opens at 2, and has a change of 1 and a volume of 200. Wednesday
// is a placeholder without trading, there to show that an adjustment passes over it. Tests drive
// the dialog with scripted boxes, then check the file, the messages and which form is enabled.
std::vector<PriceRecord> history()
{
    return {bar(kMon6, 2.0f, 1.0f, 1.0f, 100), bar(kTue7, 3.0f, 2.0f, 1.0f, 200), placeholderOn(kWed8),
            bar(kThu9, 5.0f, 4.0f, 2.0f, 300), bar(kFri10, 7.0f, 6.0f, 2.0f, 400)};
}

// Gives the expected result of a 2 to 1 split for one record. It works on a copy and leaves date
// and volume alone. Halving these small values is exact in a float, so records can be compared for
// equality.
PriceRecord halved(PriceRecord record)
{
    for (float* field : {&record.Close, &record.Open, &record.High, &record.Low, &record.Change})
        *field /= 2;
    return record;
}

} // namespace

// Surrounds the dialog with a tray form and a manager form, so that tests can see which of them is
// enabled once the dialog closes or refuses to open. These are plain forms carrying the names of
// the real windows.
class SplitAdjustmentDialog : public MarketDialog {
protected:
    void SetUp() override
    {
        MarketDialog::SetUp();
        using platform::ui::Form;
        // The tray is loaded before the manager. The tests rely on the manager being the later of
        // the two and so the one that takes input.
        tray = std::make_unique<Form>(QStringLiteral("CD_frmSystray"), Form::Placement::Window);
        tray->Load();
        // The information manager opens the dialog and is the active dialog again afterwards.
        manager = std::make_unique<Form>(QStringLiteral("CD_frmInformationManager"), Form::Placement::Window);
        manager->Load();
        // Every test starts with a full BHP history on disk; other symbols are written by the
        // tests that need them.
        writePrices(QStringLiteral("BHP"), history());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the manager is unloaded before the tray, both are destroyed,
        // and the base fixture is taken down last.
        manager->Unload();
        tray->Unload();
        manager.reset();
        tray.reset();
        MarketDialog::TearDown();
    }

    // The default symbol has blanks around it, so an ordinary opening also shows that Invoke trims
    // it. The result is null when the dialog refuses to open.
    CD_frmSplitAdjustment* open(const QString& symbol = QStringLiteral(" BHP "))
    {
        dialog = CD_frmSplitAdjustment::Invoke(symbol);
        return dialog;
    }
    // Dereferences dialog, so this and the helpers built on it may be used only after open() has
    // returned a dialog that is still there.
    template <typename Control> Control& control(const QString& name) { return controlOf<Control>(*dialog, name); }
    void click(const QString& name) { clickOn(*dialog, name); }
    QString text(const QString& label) { return control<QLabel>(label).text(); }
    void typeRatio(const QString& left, const QString& right)
    {
        control<QLineEdit>(QStringLiteral("txtRatioLeft")).setText(left);
        control<QLineEdit>(QStringLiteral("txtRatioRight")).setText(right);
    }
    // The information manager is the only enabled form.
    void expectManagerActive()
    {
        EXPECT_TRUE(manager->isEnabled());
        EXPECT_FALSE(tray->isEnabled());
    }

    std::unique_ptr<platform::ui::Form> tray;
    std::unique_ptr<platform::ui::Form> manager;
    // A QPointer turns null when its object is destroyed. Checks after closing therefore read
    // "dialog && dialog->isLoaded()", which holds whether the form was deleted or merely unloaded.
    QPointer<CD_frmSplitAdjustment> dialog;
};

TEST_F(SplitAdjustmentDialog, two_to_one_over_the_whole_history_halves_prices_and_changes_and_keeps_volumes)
{
    ModalScript script;
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(manager->isEnabled());
    EXPECT_EQ(text(QStringLiteral("lblSymbol")), "BHP");
    // The range starts out as the whole history, first to last stored date, shown as
    // day/month/year.
    EXPECT_EQ(text(QStringLiteral("lblFrom")), "6/1/03");
    EXPECT_EQ(text(QStringLiteral("lblTo")), "10/1/03");

    // A price is multiplied by right / left: with 2 to 1, Friday's close of 7 becomes 3.5.
    typeRatio(QStringLiteral("2"), QStringLiteral("1"));
    click(QStringLiteral("lblOK"));
    const auto before = history();
    // The placeholder, before[2], is expected back unchanged between the halved days.
    EXPECT_EQ(readPrices(QStringLiteral("BHP")),
              (std::vector<PriceRecord>{halved(before[0]), halved(before[1]), before[2], halved(before[3]),
                                        halved(before[4])}));
    EXPECT_EQ(readPrices(QStringLiteral("BHP"))[3].Volume, 300);
    // Closed without a message; the information manager is usable again.
    EXPECT_THAT(script.shown(), IsEmpty());
    EXPECT_FALSE(dialog && dialog->isLoaded());
    expectManagerActive();
}

TEST_F(SplitAdjustmentDialog, a_range_of_one_day_picked_with_the_date_picker_changes_only_that_day)
{
    ModalScript script;
    ASSERT_NE(open(), nullptr);
    // The day is scripted before the click, because the picker runs inside the click.
    script.clickDay(kTue7);
    click(QStringLiteral("lblFrom"));
    script.clickDay(kTue7);
    click(QStringLiteral("lblTo"));
    const auto pickers = script.shown(ModalBox::DatePicker);
    ASSERT_EQ(pickers.size(), 2u);
    // From lies between the first stored date and To, To between From and the last stored date.
    EXPECT_EQ(pickers[0].details.value("dateOne").toDate(), kMon6);
    EXPECT_EQ(pickers[0].details.value("dateTwo").toDate(), kFri10);
    // The second picker starts at the 7th and not the 6th: choosing From has already narrowed the
    // range offered for To.
    EXPECT_EQ(pickers[1].details.value("dateOne").toDate(), kTue7);
    EXPECT_EQ(pickers[1].details.value("dateTwo").toDate(), kFri10);
    // From and To may be the same day, which makes a range of one record.
    EXPECT_EQ(text(QStringLiteral("lblFrom")), "7/1/03");
    EXPECT_EQ(text(QStringLiteral("lblTo")), "7/1/03");

    // A consolidation, the opposite direction: 1 to 10 multiplies by 10, so Tuesday's close goes
    // from 3 to 30 and its change from 1 to 10.
    typeRatio(QStringLiteral("1"), QStringLiteral("10"));
    QTest::keyClick(dialog, Qt::Key_Return); // Enter applies
    auto expected = history();
    expected[1].Close = 30.0f;
    expected[1].Open = 20.0f;
    expected[1].High = 30.0f;
    expected[1].Low = 20.0f;
    expected[1].Change = 10.0f;
    // Compares all five records, so a change to a day outside the range would fail here too.
    EXPECT_EQ(readPrices(QStringLiteral("BHP")), expected);
    EXPECT_FALSE(dialog && dialog->isLoaded());
}

TEST_F(SplitAdjustmentDialog, invalid_sides_are_listed_left_first_and_nothing_is_written)
{
    // The raw bytes are kept, so the comparisons below cover the whole file and not only the
    // fields a record exposes.
    const QByteArray before = readFile("Data/Price Data/ASX/_BHP.vdd");
    ModalScript script;
    ASSERT_NE(open(), nullptr);

    script.closeExceptionList();
    // Nothing has been typed yet, so both sides are invalid and both messages arrive in one list.
    click(QStringLiteral("lblOK"));
    EXPECT_THAT(script.shown(ModalBox::ExceptionList).back().details.value("messages").toStringList(),
                ElementsAre("[CALCULATION ERROR] Left side of ratio is invalid, must be numeric and positive.",
                            "[CALCULATION ERROR] Right side of ratio is invalid, must be numeric and positive."));
    // Zero is numeric but not positive. The right side is valid, so only the left is reported.
    typeRatio(QStringLiteral("0"), QStringLiteral("1"));
    script.closeExceptionList();
    click(QStringLiteral("lblOK"));
    // The script gathers the lists of all attempts in this test; back() is the latest one.
    EXPECT_THAT(script.shown(ModalBox::ExceptionList).back().details.value("messages").toStringList(),
                ElementsAre("[CALCULATION ERROR] Left side of ratio is invalid, must be numeric and positive."));
    // Sides that are valid alone but take the prices beyond what a float holds.
    typeRatio(QStringLiteral("1e-40"), QStringLiteral("1"));
    // 1e-40 is positive and passes the check of the side itself, but even the lowest price of 1
    // would become 1e40, past the float limit of about 3.4e38.
    script.closeExceptionList();
    click(QStringLiteral("lblOK"));
    EXPECT_THAT(script.shown(ModalBox::ExceptionList).back().details.value("messages").toStringList(),
                ElementsAre("[CALCULATION ERROR] Ratio is out of range, the adjusted prices cannot be stored."));
    EXPECT_EQ(readFile("Data/Price Data/ASX/_BHP.vdd"), before);
    // An invalid ratio keeps the dialog open for another try.
    EXPECT_TRUE(dialog->isLoaded());

    // Escape cancels without writing.
    typeRatio(QStringLiteral("2"), QStringLiteral("1"));
    // The ratio is valid this time, so the unchanged file is due to Escape and not to a refused
    // ratio.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog && dialog->isLoaded());
    EXPECT_EQ(readFile("Data/Price Data/ASX/_BHP.vdd"), before);
    expectManagerActive();
}

TEST_F(SplitAdjustmentDialog, a_price_file_without_records_is_refused_before_the_dialog_opens)
{
    writeFile("Data/Price Data/ASX/_EMPTY.vdd", QByteArray());
    // EMPTY has a file of zero bytes and NONE has no file at all. Both must give the same message.
    for (const QString& symbol : {QStringLiteral("EMPTY"), QStringLiteral("NONE")}) {
        ModalScript script;
        script.answerMessageBox(CD_frmMsgbox::Ok);
        EXPECT_EQ(open(symbol), nullptr);
        ASSERT_EQ(script.shown().size(), 1u) << symbol.toStdString();
        EXPECT_EQ(script.shown()[0].text,
                  "There was an error reading the first record of the data file for " + symbol + ".");
        EXPECT_EQ(script.shown()[0].title, "Error");
        // A refused opening must leave the manager enabled, as if the dialog had never been asked
        // for.
        expectManagerActive();
    }
}

// A damaged file whose first or last bar is dated on no day (past the year
// 9999, before the year 100) has no range to offer the date picker.
TEST_F(SplitAdjustmentDialog, a_price_file_whose_first_or_last_date_is_no_day_is_refused)
{
    // 3.0e6 is the date that lies too late and -7.0e5 the one too early. With either end of the
    // file damaged, this makes four cases.
    for (const double damaged : {3.0e6, -7.0e5}) {
        for (const bool first : {true, false}) {
            SCOPED_TRACE(damaged);
            // A fresh history each round keeps the damage to one end, so the message can be
            // matched to the first or the last record.
            std::vector<PriceRecord> records = history();
            (first ? records.front() : records.back()).Date = damaged;
            writePrices(QStringLiteral("ODD"), records);
            const QByteArray before = readFile("Data/Price Data/ASX/_ODD.vdd");
            ModalScript script;
            script.answerMessageBox(CD_frmMsgbox::Ok);
            EXPECT_EQ(open(QStringLiteral("ODD")), nullptr);
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].text, QStringLiteral("There was an error reading the %1 record of the data "
                                                             "file for ODD.")
                                                  .arg(first ? "first" : "last"));
            EXPECT_EQ(readFile("Data/Price Data/ASX/_ODD.vdd"), before);
            expectManagerActive();
        }
    }
}

TEST_F(SplitAdjustmentDialog, a_price_file_gone_since_the_opening_is_not_written_from_other_prices)
{
    ModalScript script;
    ASSERT_NE(open(), nullptr);
    QFile::remove(priceFile(QStringLiteral("BHP")));
    // The shared price array still holds another symbol's history.
    writePrices(QStringLiteral("NAB"), history());
    // Loads NAB into the shared array after BHP was opened. If the dialog trusted what the array
    // holds, OK would write NAB's prices under BHP's name.
    ASSERT_TRUE(modStockData::READ_StockData(QStringLiteral("NAB")));

    typeRatio(QStringLiteral("2"), QStringLiteral("1"));
    script.answerMessageBox(CD_frmMsgbox::Ok);
    click(QStringLiteral("lblOK"));
    // Guards back() below, which needs at least one box.
    ASSERT_FALSE(script.shown().empty());
    // The same message as for a refused opening: pressing OK reads the file again and does not
    // rely on the earlier read.
    EXPECT_EQ(script.shown().back().text, "There was an error reading the first record of the data file for BHP.");
    // The missing file must not be created anew by the adjustment.
    EXPECT_FALSE(QFile::exists(priceFile(QStringLiteral("BHP"))));
    // Unlike an invalid ratio, a lost price file closes the dialog once the message is answered.
    EXPECT_FALSE(dialog && dialog->isLoaded());
}
} // namespace CD_frmSplitAdjustment_test
