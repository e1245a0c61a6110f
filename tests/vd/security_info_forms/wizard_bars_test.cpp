// The wizard's manual-data section on a Monday-to-Wednesday history: the
// checks of a typed bar, where it is placed, how the list follows, and
// Finish replacing the price file with the wizard's own history.
#include "tests/vd/security_info_forms/wizard_fixture.h"

#include "platform/ui/clickable_label.h"
#include "tests/support/modal_script.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wizard_bars_test {
using namespace vd;
using ::testing::ElementsAre;

namespace {
const QColor kRed(255, 0, 0);
const QDate kFri3(2003, 1, 3), kWed1(2003, 1, 1), kTue14(2003, 1, 14);
} // namespace

class WizardBars : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        writePrices("BHP", {bar(kMon6, 10, 9, 1, 100), bar(kTue7, 11, 10, 1, 200), bar(kWed8, 12, 11, 1, 300)});
        open("BHP", 3);
    }
    // Picks the entry date, types the fields and adds the bar.
    void addBar(ModalScript& script, const QDate& date, const QString& high, const QString& low, const QString& open,
                const QString& close, const QString& volume = QStringLiteral("1000"))
    {
        if (date.isValid()) {
            script.clickDay(date);
            wizard().lblDate_Click();
        }
        wizard().txtHigh->setText(high);
        wizard().txtLow->setText(low);
        wizard().txtOpen->setText(open);
        wizard().txtClose->setText(close);
        wizard().txtVolume->setText(volume);
        wizard().lblAddData_Click();
    }
    QStringList dates() { return columnTexts(*wizard().lstStockData, 1); }
    QString dateText(const QDate& date) { return RegionalSettings::current().shortDate(date); }
    bool redRow(int row) { return wizard().lstStockData->CellForeColor(row, 1) == kRed; }
    const PriceHistory& prices() { return wizard().prices(); }
};

TEST_F(WizardBars, every_failed_field_is_reported_in_order_and_nothing_is_placed)
{
    EXPECT_EQ(dates(), (QStringList{dateText(kMon6), dateText(kTue7), dateText(kWed8)}));
    EXPECT_EQ(columnTexts(*wizard().lstStockData, 2), (QStringList{"10.000", "11.000", "12.000"}));
    ModalScript script;
    script.closeExceptionList();
    addBar(script, QDate(), "", "", "", "", "");
    const auto lists = script.shown(platform::ui::ModalBox::ExceptionList);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_THAT(lists[0].details.value("messages").toStringList(),
                ElementsAre("[DATA ENTRY ERROR] Invalid date.", "[DATA ENTRY ERROR] Invalid volume.",
                            "[DATA ENTRY ERROR] Invalid low.", "[DATA ENTRY ERROR] Invalid high.",
                            "[DATA ENTRY ERROR] Invalid open.", "[DATA ENTRY ERROR] Invalid close."));

    // A refused high counts as 0: a positive open and close fail with it.
    script.closeExceptionList();
    addBar(script, kThu9, "1", "2", "1.5", "1.5");
    EXPECT_THAT(script.shown(platform::ui::ModalBox::ExceptionList).back().details.value("messages").toStringList(),
                ElementsAre("[DATA ENTRY ERROR] Invalid high.", "[DATA ENTRY ERROR] Invalid open.",
                            "[DATA ENTRY ERROR] Invalid close."));
    EXPECT_EQ(prices().count(), 3);
    EXPECT_FALSE(wizard().stockDataEdited());
}

TEST_F(WizardBars, a_bar_after_the_history_is_appended_or_follows_placeholders)
{
    ModalScript script;
    addBar(script, kThu9, "14", "12", "12.5", "13.5");
    ASSERT_EQ(prices().count(), 4);
    EXPECT_FLOAT_EQ(prices()[4].Change, 1.5f); // against Wednesday's close
    EXPECT_EQ(prices()[4].Symbol.trimmed(), "BHP");
    EXPECT_TRUE(wizard().stockDataEdited());

    // The Tuesday of the next week: Friday and Monday wait as red placeholders.
    addBar(script, kTue14, "15", "13", "14", "14.5");
    ASSERT_EQ(prices().count(), 7);
    EXPECT_EQ(dates().mid(4), (QStringList{dateText(kFri10), dateText(kMon13), dateText(kTue14)}));
    EXPECT_TRUE(redRow(5));
    EXPECT_TRUE(redRow(6));
    EXPECT_FALSE(redRow(7));
    EXPECT_EQ(wizard().lstStockData->CellText(5, 2), "");
    EXPECT_FLOAT_EQ(prices()[7].Change, 0.5f); // no real bar before: close minus open
}

TEST_F(WizardBars, a_bar_before_the_history_moves_it_up)
{
    ModalScript script;
    addBar(script, kFri3, "10", "8", "8.5", "9");
    ASSERT_EQ(prices().count(), 4);
    EXPECT_EQ(prices()[1].Date, toOleDate(kFri3));
    EXPECT_FLOAT_EQ(prices()[1].Change, 0.5f);
    EXPECT_FLOAT_EQ(prices()[2].Change, 1.0f); // Monday's close minus the new Friday's

    addBar(script, kWed1, "9", "7", "7.5", "8");
    ASSERT_EQ(prices().count(), 6);
    EXPECT_TRUE(prices()[2].isPlaceholder());
    EXPECT_TRUE(redRow(2));
    EXPECT_FLOAT_EQ(prices()[3].Change, 0.5f); // Friday keeps its change: Thursday is a placeholder
}

TEST_F(WizardBars, a_placeholder_is_filled_by_selecting_it_and_only_its_row_is_rewritten)
{
    ModalScript script;
    addBar(script, kTue14, "15", "13", "14", "14.5");
    ASSERT_TRUE(redRow(5));
    wizard().lstStockData->setCellText(1, 2, QStringLiteral("marker"));

    wizard().txtHigh->setText(QStringLiteral("9"));
    wizard().lstStockData->setSelectedRow(5);
    EXPECT_EQ(wizard().lblDate->text(), dateText(kFri10));
    EXPECT_TRUE(wizard().txtHigh->text().isEmpty());
    addBar(script, QDate(), "13", "12", "12", "13");
    EXPECT_FALSE(redRow(5));
    EXPECT_EQ(wizard().lstStockData->CellText(5, 2), "13.000");
    EXPECT_EQ(wizard().lstStockData->CellText(1, 2), "marker"); // one row rewritten
    EXPECT_FLOAT_EQ(prices()[4].Change, 0); // Thursday is still a placeholder
    EXPECT_TRUE(prices()[6].isPlaceholder());

    // Selecting a real bar fills the fields; adding at an end refills the list.
    wizard().lstStockData->setSelectedRow(2);
    EXPECT_EQ(wizard().txtClose->text(), "11.000");
    EXPECT_EQ(wizard().txtVolume->text(), "200");
    addBar(script, kMon6, "10", "9", "9", "9.5");
    EXPECT_EQ(wizard().lstStockData->CellText(1, 2), "10.000");
}

// A damaged price file may hold a bar whose date stands for no day: its row
// shows no date, and selecting it leaves a date to be picked.
TEST_F(WizardBars, a_bar_dated_on_no_day_lists_without_a_date)
{
    for (const double damaged : {3.0e6, -7.0e5}) {
        SCOPED_TRACE(damaged);
        PriceRecord odd = bar(kThu9, 13, 12, 1, 400);
        odd.Date = damaged;
        writePrices("BHP", {bar(kMon6, 10, 9, 1, 100), bar(kTue7, 11, 10, 1, 200), odd});
        open("BHP", 3);
        EXPECT_EQ(dates(), (QStringList{dateText(kMon6), dateText(kTue7), QString()}));
        wizard().lstStockData->setSelectedRow(3);
        EXPECT_EQ(wizard().lblDate->text(), "");
        ModalScript script;
        script.clickDay(kThu9);
        wizard().lblDate_Click();
        EXPECT_EQ(wizard().lblDate->text(), dateText(kThu9));
    }
}

TEST_F(WizardBars, finish_replaces_the_price_file_with_the_wizards_history)
{
    ModalScript script;
    addBar(script, kThu9, "14", "12", "12.5", "13.5");
    // Something else reloading the shared history changes nothing the wizard writes.
    modStockData::LoadedPrices().reset();
    wizard().lblFinish_Click();
    const std::vector<PriceRecord> stored = readPrices("BHP");
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[3].Date, toOleDate(kThu9));
    EXPECT_FLOAT_EQ(stored[3].Close, 13.5f);
    EXPECT_EQ(stored[3].Volume, 1000);
    EXPECT_EQ(calls, (QStringList{"alerts BHP", "market BHP", "charts BHP", "desktop", "portfolio BHP"}));
}

TEST_F(WizardBars, a_symbol_without_prices_starts_a_history_with_its_first_bar)
{
    open("NEW", 3);
    EXPECT_EQ(wizard().lstStockData->Rows(), 0);
    ModalScript script;
    addBar(script, kTue7, "5", "4", "4.25", "4.75", "0");
    ASSERT_EQ(prices().count(), 1);
    EXPECT_FLOAT_EQ(prices()[1].Change, 0.5f);
    EXPECT_EQ(dates(), QStringList{dateText(kTue7)});
    wizard().lblFinish_Click();
    EXPECT_EQ(readPrices("NEW").size(), 1u);
    EXPECT_TRUE(hasInfo("NEW"));
}

TEST_F(WizardBars, a_history_without_a_weekday_slot_for_the_bar_refuses_it)
{
    // A damaged file whose first record falls on a Saturday.
    writePrices("ODD", {bar(QDate(2003, 1, 4), 10, 9, 1, 100), bar(kMon6, 11, 10, 1, 100)});
    open("ODD", 3);
    ModalScript script;
    script.closeExceptionList();
    addBar(script, kWed8, "5", "4", "4", "5");
    EXPECT_THAT(script.shown(platform::ui::ModalBox::ExceptionList).back().details.value("messages").toStringList(),
                ElementsAre("[DATA ENTRY ERROR] Invalid date."));
    EXPECT_EQ(prices().count(), 2);
    EXPECT_FALSE(wizard().stockDataEdited());
}
} // namespace wizard_bars_test
