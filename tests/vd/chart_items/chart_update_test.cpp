// Drawing pending chart items, reporting the ones that fail, and deleting
// drawn ones.
#include "tests/vd/chart_items/chart_panes.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "tests/support/modal_script.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/chart_items/draw_outcome.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"
#include "vd/ui_common/CD_frmProcessing.h"

namespace chart_update_test {
using namespace vd;
namespace ChartType = platform::chart::ChartType;
namespace DisplayState = platform::chart::DisplayState;

namespace {
// Returns the messages of the last exception list box the script recorded, or an empty list when
// none opened. An update that reported nothing then fails the comparison instead of calling back()
// on an empty container.
QStringList exceptionLines(const ModalScript& script)
{
    const auto shown = script.shown(platform::ui::ModalBox::ExceptionList);
    return shown.empty() ? QStringList() : shown.back().details.value(QStringLiteral("messages")).toStringList();
}
} // namespace

// Success is read from the result text alone: a series list or "Added" counts as drawn, while an
// error code or an empty text does not. After "%-%" an error carries its own message, which
// replaces the standard wording; with two such parts the first is used, so
// "ERROR_InadequateData%-%First%-%Second" gives "First".
TEST(DrawOutcome, results_and_their_messages)
{
    const QString item = QStringLiteral("BHP - MA (Simple 20 days.)");
    const struct {
        const char* result;
        bool success;
        QString message;
    } cases[] = {
        {"1-3", true, ""},
        {"2-1-2", true, ""},
        {"Added", true, ""},
        {"ERROR_ChartGroup", false, "[DATA ERROR] Cannot add " + item + ". Only two types of line permitted on each chart."},
        {"ERROR_VDDCP", false,
         "[DATA ERROR] Cannot add " + item +
             ". Inadequate data in data file to chart symbol under current default charting period."},
        {"ERROR_MovingAvgInadequateData%-%Cannot add BHP to the chart.", false, "Cannot add BHP to the chart."},
        {"ERROR_InadequateData%-%First%-%Second", false, "First"},
        {"", false, "[DATA ERROR] Cannot add " + item + "."},
    };
    for (const auto& c : cases) {
        const DrawOutcome outcome = drawOutcome(QString::fromLatin1(c.result), item);
        EXPECT_EQ(outcome.success, c.success) << c.result;
        EXPECT_EQ(outcome.message, c.message) << c.result;
    }
    // The first number is the chart group and the rest are series in it, so "2-1-2" means series 1
    // and 2 of group 2. Blanks around the numbers must not upset the reading.
    EXPECT_EQ(readSeriesList(QStringLiteral(" 1-3")), (std::vector<int>{1, 3}));
    EXPECT_EQ(readSeriesList(QStringLiteral("2-1- 2")), (std::vector<int>{2, 1, 2}));
}

TEST(ChartItemText, built_and_read_back)
{
    // The symbol is trimmed, and empty options still leave their "()" in the text.
    EXPECT_EQ(makeChartItemText(QStringLiteral(" ABC "), QStringLiteral("Price"), QString()), QStringLiteral("ABC - Price ()"));
    // Options may hold parentheses themselves: only the outer pair is taken off, so "(Close 20
    // (days))" reads back as "Close 20 (days)".
    const ChartItemParts parts = readChartItemText(QStringLiteral("ABC - MA [Linear] (Close 20 (days))"));
    EXPECT_EQ(parts.symbol, QStringLiteral("ABC"));
    EXPECT_EQ(parts.shortName, QStringLiteral("MA [Linear]"));
    EXPECT_EQ(parts.options, QStringLiteral("Close 20 (days)"));

    // The separator is " - ": a symbol may hold hyphens.
    const struct {
        const char* text;
        const char* symbol;
        const char* shortName;
        const char* options;
    } cases[] = {
        {"AB-C - Price ()", "AB-C", "Price", ""},
        {"A-B-C - MA [Exponential] (21 days. Alpha factor, 0.1)", "A-B-C", "MA [Exponential]",
         "21 days. Alpha factor, 0.1"},
        {"AB-C - RSI (14)", "AB-C", "RSI", "14"},
        {"ABC-Price ()", "ABC", "Price", ""}, // written without blanks
        {"ABC", "ABC", "", ""},
    };
    for (const auto& c : cases) {
        const ChartItemParts read = readChartItemText(QString::fromLatin1(c.text));
        EXPECT_EQ(read.symbol, QLatin1String(c.symbol)) << c.text;
        EXPECT_EQ(read.shortName, QLatin1String(c.shortName)) << c.text;
        EXPECT_EQ(read.options, QLatin1String(c.options)) << c.text;
        // Rebuilding the text is checked only where it can match exactly here, which in this table
        // is "AB-C - Price ()" alone. "ABC-Price ()" reads back with the same kind of parts but
        // would be rebuilt with blanks round the hyphen, and "ABC" has no short name.
        if (read.options.isEmpty() && !read.shortName.isEmpty() && QLatin1String(c.text).contains(QLatin1String(" - "))) {
            EXPECT_EQ(makeChartItemText(read.symbol, read.shortName, read.options), QLatin1String(c.text));
        }
    }
}

using ChartUpdate = ChartPanes;

// From a palette entry to drawn series: the entry's Options and
// DefaultColour make the design row; the update draws it and fits the pane.
TEST_F(ChartUpdate, a_dropped_item_is_drawn_with_its_series_label_axes_and_dates)
{
    writePrices(QStringLiteral("BHP"), 200);
    // Options and colour come from the registered handler, as for an item dropped from the
    // palette, so the ASSERT must come before the handler is used.
    IndicatorEntry* price = chartItems().Registry.find(QStringLiteral("Price"));
    ASSERT_NE(price, nullptr);
    const QString options = price->Handler->Options();
    addRow(0, QStringLiteral("BHP"), price->ShortName, options, price->Handler->DefaultColour());
    addRow(0, QStringLiteral("BHP"), QStringLiteral("Volume"), QString(), 6);

    ModalScript script; // no box may open
    modCharting::cChart_Update();

    // Column 2 changes from pending to the place drawn, group then series: the price line is
    // series 1 of group 1, and the volume bars, being another chart type, open group 2.
    EXPECT_EQ(rows(designList(0)), (std::vector<QStringList>{{"BHP - Price ()", "1-1"}, {"BHP - Volume ()", "2-1"}}));
    EXPECT_EQ(paneState(0).group(1), (ChartGroupCounters{1, 1, 0, 0}));
    EXPECT_EQ(paneState(0).group(2), (ChartGroupCounters{1, 1, 0, 0}));
    const auto& labels = chart(0).labels();
    ASSERT_EQ(labels.Count(), 2);
    // The label's name has no blank before the parentheses, unlike the design row's "BHP - Price
    // ()". Code that matches labels to rows by text has to allow for that.
    EXPECT_EQ(labels.Item(1).Name(), QStringLiteral("BHP - Price()"));
    EXPECT_FALSE(labels.Item(1).IsShowing());
    EXPECT_EQ(labels.Item(2).AttachDataIndex().ChartGroup, 2);
    EXPECT_EQ(chart(0).group(1).style(1).lineColour(), platform::chart::rgbValue(0, 0, 240));

    // The X axis spans the 200 points drawn, which became the home extent.
    EXPECT_EQ(paneState(0).FirstPoint, kPeriod - 199);
    // Points count the weekdays of the charting period, with today as point 300. The 200 prices
    // therefore fill points 101 to 300, and 300 - 199 = 101 is the first.
    EXPECT_EQ(paneState(0).LastPoint, kPeriod);
    EXPECT_EQ(paneState(0).HomeMin, kPeriod - 199);
    EXPECT_EQ(paneState(0).HomeMax, kPeriod);
    EXPECT_EQ(chart(0).xAxis().min(), kPeriod - 199);
    // Two entries are what the first X fit leaves on the stack. Later tests compare this size to
    // tell whether a pane was fitted again.
    EXPECT_EQ(zoomStack(0).size(), 2u);
    // Month labels (a span of 199): single letters, the year in January.
    const auto& dates = chart(0).xAxis().valueLabels();
    // Stops the test here if there are no labels, because back() on an empty container is
    // undefined.
    ASSERT_FALSE(dates.empty());
    EXPECT_EQ(dates.back().text, QStringLiteral("J")); // June 2010
    // The price axis is shown; the volume axis lifted and hidden.
    EXPECT_TRUE(chart(0).yAxis().isShowing());
    EXPECT_FALSE(chart(0).y2Axis().isShowing());
    // With the axis maximum above nine times the largest volume, and counted from zero, the bars
    // stay within the lowest ninth of the pane, clear of the price line.
    EXPECT_GT(chart(0).y2Axis().max(), 9 * chart(0).y2Axis().dataMax());
    EXPECT_FALSE(window().picCControlLeft(0).isHidden());
    EXPECT_TRUE(window().picCControlLeft(1).isHidden());
    EXPECT_TRUE(script.shown().empty());
}

// One CandleStick item takes four series, and its row names only the last of them: "1-4" covers
// series 1 to 4 and "1-8" covers 5 to 8. Deletion has to work back from that last number to all
// four.
TEST_F(ChartUpdate, a_second_candle_item_gets_series_five_to_eight_and_label_series_two)
{
    writePrices(QStringLiteral("BHP"), 100);
    writePrices(QStringLiteral("RIO"), 80);
    addRow(1, QStringLiteral("BHP"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 22);
    addRow(1, QStringLiteral("RIO"), QStringLiteral("HiLoOpenClose"), QStringLiteral("CandleStick"), 12);
    modCharting::cChart_Update();
    EXPECT_EQ(rows(designList(1)),
              (std::vector<QStringList>{{"BHP - HiLoOpenClose (CandleStick)", "1-4"},
                                        {"RIO - HiLoOpenClose (CandleStick)", "1-8"}}));
    // The first counter is the number of series in the group, 2 items x 4 = 8, and agrees with the
    // chart's own count below.
    EXPECT_EQ(paneState(1).group(1), (ChartGroupCounters{8, 0, 2, 2}));
    EXPECT_EQ(chart(1).group(1).seriesCount(), 8);
    // The label hangs on the series numbered like the item, 2, and not on the item's own series 5
    // to 8.
    EXPECT_EQ(chart(1).labels().Item(2).AttachDataIndex().Series, 2);
    // Item 2 draws in its own colour, from its style 5.
    EXPECT_EQ(chart(1).group(1).itemColour(2), QColor(240, 0, 0));
    EXPECT_NE(chart(1).group(1).y(5, kPeriod), platform::chart::kHoleValue);

    // Deleting the second item hides all four of its series.
    modIndicators::INDICATOR_Delete(QStringLiteral("HiLoOpenClose"), 1, QStringLiteral("1-8"));
    // Deleting hides the series without renumbering the group, so the first item's location "1-4"
    // stays valid and its series 4 must still be on show.
    for (int series = 5; series <= 8; ++series)
        EXPECT_EQ(chart(1).group(1).displayState(series), DisplayState::Hidden) << series;
    EXPECT_NE(chart(1).group(1).displayState(4), DisplayState::Hidden);
    EXPECT_EQ(paneState(1).group(1).LiveBarItems, 1);
}

// The row order matters. Price and Volume take both groups first, so the bar item, a third chart
// type, finds none left. The last MA row shows that three failures in a row do not stop the
// update: it joins the price line in group 1 as series 2.
TEST_F(ChartUpdate, failed_rows_are_reported_and_removed_and_the_next_row_is_drawn)
{
    writePrices(QStringLiteral("BHP"), 100);
    addRow(0, QStringLiteral("BHP"), QStringLiteral("Price"));
    addRow(0, QStringLiteral("BHP"), QStringLiteral("Volume"));
    const QString candle = addRow(0, QStringLiteral("BHP"), QStringLiteral("HiLoOpenClose"), QStringLiteral("Bar"));
    const QString unknown = addRow(0, QStringLiteral("BHP"), QStringLiteral("Foo"));
    const QString noFile = addRow(0, QStringLiteral("RIO"), QStringLiteral("MA"), QStringLiteral("20"));
    addRow(0, QStringLiteral("BHP"), QStringLiteral("MA"), QStringLiteral("20"));

    ModalScript script;
    // The answer must be scripted before the update, because the exception list opens while the
    // update is still running.
    script.closeExceptionList();
    modCharting::cChart_Update();
    EXPECT_EQ(rows(designList(0)), (std::vector<QStringList>{{"BHP - Price ()", "1-1"},
                                                             {"BHP - Volume ()", "2-1"},
                                                             {"BHP - MA (20)", "1-2"}}));
    // Messages keep the order of the rows. The RIO row accounts for two of them: one for the price
    // file that does not exist, then one for the item itself.
    EXPECT_EQ(exceptionLines(script),
              (QStringList{"[DATA ERROR] Cannot add " + candle + ". Only two types of line permitted on each chart.",
                           "[DATA ERROR] Cannot add " + unknown + ".",
                           "[CHARTING ERROR] An error has occured when adding RIO to the chart.",
                           "[DATA ERROR] Cannot add " + noFile +
                               ". Inadequate data in data file to chart symbol under current default charting "
                               "period."}));
}

TEST_F(ChartUpdate, nothing_pending_opens_no_window_and_leaves_the_panes_alone)
{
    writePrices(QStringLiteral("BHP"), 100);
    addRow(2, QStringLiteral("BHP"), QStringLiteral("Price"));
    modCharting::cChart_Update();
    // Taken after the first update, which drew the row. Only the second call, with nothing
    // pending, may show up as a difference.
    const auto revision = chart(2).revision();
    const auto stack = zoomStack(2).size();

    ModalScript script;
    modCharting::cChart_Update();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(chart(2).revision(), revision);
    EXPECT_EQ(zoomStack(2).size(), stack);
    EXPECT_FALSE(CD_frmProcessing::instance().isLoaded());
    // The button panels shown by the first update must stay on show, so an idle update may not
    // hide them either.
    EXPECT_FALSE(window().picCYAxisMinCtrl(2).isHidden());
}

// A pane with drawn rows and a new one keeps its X fit; its labels and Y
// axes are redone. A pane whose rows all failed still gets its X fit.
TEST_F(ChartUpdate, only_a_pane_of_new_rows_gets_its_x_axis_fitted)
{
    // RIO's file is longer on purpose: BHP's 100 prices start at point 201 and RIO's 150 at point
    // 151, so a new fit would move the axis minimum.
    writePrices(QStringLiteral("BHP"), 100);
    writePrices(QStringLiteral("RIO"), 150);
    addRow(0, QStringLiteral("BHP"), QStringLiteral("Price"));
    addRow(0, QStringLiteral("BHP"), QStringLiteral("MA"), QStringLiteral("5"));
    modCharting::cChart_Update();
    ASSERT_EQ(zoomStack(0).size(), 2u);
    addRow(0, QStringLiteral("RIO"), QStringLiteral("MA"), QStringLiteral("10"));
    // Emptied by hand so that finding labels again proves the second update rewrote them, although
    // the axis minimum stays at 201.
    chart(0).xAxis().removeAllValueLabels();
    modCharting::cChart_Update();
    EXPECT_EQ(zoomStack(0).size(), 2u);
    EXPECT_EQ(chart(0).xAxis().min(), kPeriod - 99);
    EXPECT_FALSE(chart(0).xAxis().valueLabels().empty());
    EXPECT_EQ(paneState(0).FirstPoint, kPeriod - 149); // lowered by the new item, not shown

    ModalScript script;
    script.closeExceptionList();
    // ANZ has no price file, so the pane's only row fails and is removed. The pane is still
    // fitted, to the whole period of 1 to 300, because it held no drawn rows before.
    addRow(3, QStringLiteral("ANZ"), QStringLiteral("Price"));
    modCharting::cChart_Update();
    EXPECT_EQ(designList(3).Rows(), 0);
    EXPECT_EQ(paneState(3).HomeMin, 1);
    EXPECT_EQ(paneState(3).HomeMax, kPeriod);
}

TEST_F(ChartUpdate, deleting_items_frees_their_group_then_the_pane)
{
    writePrices(QStringLiteral("BHP"), 100);
    addRow(0, QStringLiteral("BHP"), QStringLiteral("Price"));
    addRow(0, QStringLiteral("BHP"), QStringLiteral("Volume"));
    modCharting::cChart_Update();
    const double yMax = chart(0).yAxis().max();

    // A row never drawn: nothing at all, not even a Y fit.
    chart(0).yAxis().setMax(yMax * 2);
    // An empty location marks a row that was never drawn. The doubled axis maximum set above is a
    // marker: any new Y fit would overwrite it.
    modIndicators::INDICATOR_Delete(QStringLiteral("MA"), 0, QString());
    EXPECT_EQ(chart(0).yAxis().max(), yMax * 2);

    // The only line of group 1 while group 2 holds volume bars: group 1 alone.
    modIndicators::INDICATOR_Delete(QStringLiteral("Price"), 0, QStringLiteral("1-1"));
    // With group 2 still in use, group 1 becomes Free but keeps one series, and only its label
    // goes.
    EXPECT_EQ(chart(0).group(1).chartType(), ChartType::Free);
    EXPECT_EQ(chart(0).group(1).seriesCount(), 1);
    EXPECT_EQ(chart(0).group(2).chartType(), ChartType::Bar);
    EXPECT_EQ(chart(0).labels().Count(), 1);
    // The volume bars then: group 2 freed, and with it the pane's last item.
    modIndicators::INDICATOR_Delete(QStringLiteral("Volume"), 0, QStringLiteral("2-1"));
    EXPECT_EQ(chart(0).group(2).chartType(), ChartType::Free);
    EXPECT_EQ(paneState(0).HomeMax, kPeriod); // a group free: the view stays

    // The last item of group 1 with group 2 empty clears the whole pane.
    designList(0).Clear();
    // The list was cleared so that this Price row is the pane's only one and is drawn as "1-1"
    // again, with group 2 still free.
    addRow(0, QStringLiteral("BHP"), QStringLiteral("Price"));
    modCharting::cChart_Update();
    // The same call as the first deletion above, but group 2 is now free, so the whole pane is
    // reset: the home extent becomes 0 and group 1 loses its last series instead of keeping one.
    modIndicators::INDICATOR_Delete(QStringLiteral("Price"), 0, QStringLiteral("1-1"));
    EXPECT_EQ(paneState(0).HomeMax, 0);
    EXPECT_EQ(chart(0).group(1).seriesCount(), 0);
}

TEST_F(ChartUpdate, oscillator_slots_mark_their_panes_used_until_deleted)
{
    writePrices(QStringLiteral("BHP"), 120);
    addSlot(0, QStringLiteral("BHP"), QStringLiteral("Momentum"), QStringLiteral("1 days."));
    addSlot(2, QStringLiteral("BHP"), QStringLiteral("Momentum"), QStringLiteral("1 days."));
    modCharting::cChart_Update();
    // A reference into the shared context, so the checks after later updates and deletions read
    // the current state and not a copy.
    const OscillatorPaneState& panes = chartItems().OscillatorPanes;
    EXPECT_EQ(panes.Used, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(panes.UsedCount, 2);
    // The label pane is the highest pane in use, here 2. It moves only when that pane is freed, as
    // the deletions below show.
    EXPECT_EQ(panes.LabelPane, 2);
    // Slot rows count from 1 and panes from 0, so row 3 belongs to pane 2.
    EXPECT_EQ(window().OscBtmDgn().CellText(3, 2), QStringLiteral("Added"));
    EXPECT_EQ(oscillator(2).labels().Item(1).Text(), QStringLiteral("BHP - Momentum (1 days.)"));
    EXPECT_TRUE(oscillator(2).labels().Item(1).IsShowing());
    // Pane 4's view spans the oscillators' points.
    EXPECT_EQ(paneState(4).FirstPoint, kPeriod - 118);
    // A momentum over 1 day has no value for the first price, so 120 prices give 119 points, 182
    // to 300, and 300 - 118 = 182.
    EXPECT_EQ(paneState(4).HomeMax, kPeriod);

    // One more pending slot: the progress reads 1 of 4 slots.
    addSlot(1, QStringLiteral("BHP"), QStringLiteral("Momentum"), QStringLiteral("1 days."));
    modCharting::cChart_Update();
    EXPECT_DOUBLE_EQ(CD_frmProcessing::instance().currentWidth(), CD_frmProcessing::instance().statusBarWidth() / 4);
    EXPECT_EQ(panes.UsedCount, 3);

    modOscillators::OSCILLATOR_Delete(1);
    EXPECT_EQ(panes.UsedCount, 2);
    EXPECT_EQ(panes.LabelPane, 2);
    modOscillators::OSCILLATOR_Delete(2);
    EXPECT_EQ(panes.LabelPane, 0);
    EXPECT_EQ(oscillator(2).labels().Count(), 0);
    EXPECT_EQ(window().OscBtmDgn().CellText(3, 1), kEmptySlotText);
    // A free slot: the count stays, the pane is still emptied.
    modOscillators::OSCILLATOR_Delete(3);
    // Pane 3 was not in use, so the count stays at the 1 left for pane 0.
    EXPECT_EQ(panes.UsedCount, 1);
    modOscillators::OSCILLATOR_Delete(0);
    EXPECT_EQ(panes.UsedCount, 0);
    // LabelPane is 0 both when pane 0 is the last one used and when no pane is, so UsedCount has
    // to be read with it.
    EXPECT_EQ(panes.LabelPane, 0);
}

// RIO has no price file and "Wobble" is not a registered item, so both slots fail, each for its
// own reason. The freed slots are rows 2 and 4, for panes 1 and 3.
TEST_F(ChartUpdate, a_failed_slot_is_freed_and_reported)
{
    const QString text = addSlot(1, QStringLiteral("RIO"), QStringLiteral("Momentum"), QStringLiteral("1 days."));
    const QString unknown = addSlot(3, QStringLiteral("RIO"), QStringLiteral("Wobble"));
    ModalScript script;
    script.closeExceptionList();
    modCharting::cChart_Update();
    EXPECT_EQ(window().OscBtmDgn().CellText(2, 1), kEmptySlotText);
    EXPECT_EQ(window().OscBtmDgn().CellText(4, 1), kEmptySlotText);
    EXPECT_EQ(chartItems().OscillatorPanes.UsedCount, 0);
    // The first line is left out of the comparison. Exactly two must follow it, in slot order, so
    // the unknown item adds a single line.
    EXPECT_EQ(exceptionLines(script).mid(1),
              (QStringList{"[DATA ERROR] Cannot add " + text +
                               ". Inadequate data in data file to chart symbol under current default charting period.",
                           "[DATA ERROR] Cannot add " + unknown + "."}));
}
} // namespace chart_update_test
