// The chart pane engine: chart groups, start records, start points, the
// frees of groups and panes, and the charting period.
#include "tests/vd/charting_window/chart_window.h"

#include "platform/chart/chart_model.h"
#include "platform/ui/form_instances.h"
#include "tests/support/modal_script.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/clock.h"
#include "vd/core/modSettings.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"

#include <QFileInfo>

namespace modCharting_test {
using namespace vd;
using namespace vd::modCharting;
namespace ChartType = platform::chart::ChartType;
namespace DataLayout = platform::chart::DataLayout;

using ChartPaneEngine = ChartWindow;

// Item-by-item: price, volume, a moving average, then a candle that finds
// no group until one group has lost all its items.
TEST_F(ChartPaneEngine, chart_groups_follow_the_item_sequence)
{
    EXPECT_EQ(cChart_DetermineChartGroup(0, ChartType::Line), 1);
    paneState(0).group(1).LiveSeries = 1;
    EXPECT_EQ(cChart_DetermineChartGroup(0, ChartType::Bar), 2);
    paneState(0).group(2).LiveSeries = 1;
    EXPECT_EQ(cChart_DetermineChartGroup(0, ChartType::Line), 1);
    EXPECT_EQ(cChart_DetermineChartGroup(0, ChartType::Candle), 0);
    EXPECT_EQ(chart(0).group(1).chartType(), ChartType::Line);
    EXPECT_EQ(chart(0).group(2).chartType(), ChartType::Bar);

    // The volume item is deleted: group 2 is re-typed, its series dropped.
    paneState(0).group(2) = {4, 0, 0, 0};
    chart(0).group(2).setSeriesCount(4);
    EXPECT_EQ(cChart_DetermineChartGroup(0, ChartType::Candle), 2);
    EXPECT_EQ(chart(0).group(2).chartType(), ChartType::Candle);
    EXPECT_EQ(chart(0).group(2).seriesCount(), 0);
    EXPECT_EQ(paneState(0).group(2).SeriesCount, 0);
    // A group re-typed from the emptied state keeps its data layout.
    EXPECT_EQ(chart(0).group(2).dataLayout(), DataLayout::Array);
}

TEST_F(ChartPaneEngine, a_free_group_gets_the_array_layout_for_bars_and_candles_only)
{
    const struct {
        int type;
        int layout;
    } cases[] = {{ChartType::Line, DataLayout::General}, {ChartType::Bar, DataLayout::Array},
                 {ChartType::HiLoOpenClose, DataLayout::Array}, {ChartType::Candle, DataLayout::Array}};
    for (const auto& c : cases) {
        cChart_Clear(1, 0, false);
        EXPECT_EQ(cChart_DetermineChartGroup(1, static_cast<std::int16_t>(c.type)), 1) << c.type;
        EXPECT_EQ(chart(1).group(1).dataLayout(), c.layout) << c.type;
    }
    // An emptied bar group is re-typed with its bar counter dropped.
    paneState(1).group(1) = {4, 0, 1, 0};
    paneState(1).group(2).LiveSeries = 1;
    chart(1).group(2).setChartType(ChartType::Line);
    EXPECT_EQ(cChart_DetermineChartGroup(1, ChartType::Bar), 1);
    EXPECT_EQ(paneState(1).group(1).BarItemCount, 0);
    EXPECT_EQ(paneState(1).group(1).SeriesCount, 4); // only the bar counter is dropped
}

TEST_F(ChartPaneEngine, start_record_places_the_file_in_the_charting_period)
{
    const auto firstOn = [this](QDate date) {
        PriceRecord first;
        first.Date = toOleDate(date);
        first.Symbol.assign(QStringLiteral("BHP"));
        first.Close = 1;
        writeRecords(QStringLiteral("BHP"), {first});
        return cChart_DetermineStartRecord(QStringLiteral("BHP"));
    };
    EXPECT_EQ(firstOn(kToday), 1);
    EXPECT_EQ(firstOn(weekdaysBeforeToday(kPeriod - 1)), 1);
    EXPECT_EQ(firstOn(weekdaysBeforeToday(kPeriod)), 2);
    EXPECT_EQ(firstOn(weekdaysBeforeToday(kPeriod + 10)), 12);

    // A record of today falls on the last X point; on a weekend the Friday
    // before is the last X point.
    EXPECT_EQ(cChart_DetermineStartChartPoint(toOleDate(kToday), 0, true), kPeriod);
    pinClock(toOleDate(QDate(2010, 7, 4))); // a Sunday
    EXPECT_EQ(cChart_DetermineStartChartPoint(toOleDate(QDate(2010, 7, 2)), 0, true), kPeriod);
    EXPECT_EQ(firstOn(QDate(2010, 7, 2)), 1);
}

TEST_F(ChartPaneEngine, start_record_of_future_data_shows_the_box_and_of_a_missing_file_adds_a_line)
{
    PriceRecord first;
    first.Date = toOleDate(weekdaysBeforeToday(-1));
    first.Symbol.assign(QStringLiteral("BHP"));
    writeRecords(QStringLiteral("BHP"), {first});
    {
        ModalScript script;
        script.answerMessageBox(1);
        EXPECT_EQ(cChart_DetermineStartRecord(QStringLiteral("BHP")), -1);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(script.shown()[0].text, futureDataMessage());
        EXPECT_TRUE(futureDataMessage().startsWith(QStringLiteral("The data for this symbol appears to extend beyond todays date.")));
    }
    {
        ModalScript script;
        script.closeExceptionList();
        EXPECT_EQ(cChart_DetermineStartRecord(QStringLiteral("RIO")), -1);
        CD_frmExceptionHandler::EXCEPTION_Display();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].details.value(QStringLiteral("messages")).toStringList(),
                  QStringList{QStringLiteral("[CHARTING ERROR] An error has occured when adding RIO to the chart.")});
    }
    EXPECT_FALSE(QFileInfo::exists(priceFile(QStringLiteral("RIO"))));
}

TEST_F(ChartPaneEngine, start_point_lowers_first_point_unless_told_not_to)
{
    const OleDate later = toOleDate(weekdaysBeforeToday(10));
    const OleDate earlier = toOleDate(weekdaysBeforeToday(50));
    EXPECT_EQ(cChart_DetermineStartChartPoint(later, 0, false), kPeriod - 10);
    EXPECT_EQ(cChart_DetermineStartChartPoint(earlier, 0, false), kPeriod - 50);
    EXPECT_EQ(cChart_DetermineStartChartPoint(later, 0, false), kPeriod - 10);
    EXPECT_EQ(paneState(0).FirstPoint, kPeriod - 50);
    EXPECT_EQ(cChart_DetermineStartChartPoint(toOleDate(weekdaysBeforeToday(80)), 0, true), kPeriod - 80);
    EXPECT_EQ(paneState(0).FirstPoint, kPeriod - 50);
}

namespace {
void addLabel(platform::chart::ChartModel& chart, int group)
{
    chart.labels().Add().setAttachChartGroup(group);
}
} // namespace

TEST_F(ChartPaneEngine, clearing_a_whole_pane_frees_both_groups_and_its_view)
{
    cChart_DetermineChartGroup(0, ChartType::Line);
    cChart_DetermineChartGroup(0, ChartType::Candle);
    paneState(0) = {{{{1, 1, 0, 0}, {4, 0, 1, 1}}}, 10, 200, 200, 10};
    zoomStack(0) = {{0, 0}, {10, 200}, {50, 100}};
    addLabel(chart(0), 1);
    addLabel(chart(0), 2);
    chart(0).setHeaderText(QStringLiteral("22/5/24: * RANDOMWALK - HiLoOpnCls() $52.009 *"));
    cChart_Clear(0, 0, false);
    EXPECT_EQ(chart(0).headerText(), ""); // the read-out of what was drawn goes too
    for (int group = 1; group <= 2; ++group) {
        EXPECT_EQ(chart(0).group(group).chartType(), ChartType::Free);
        EXPECT_EQ(chart(0).group(group).seriesCount(), 0);
        EXPECT_EQ(paneState(0).group(group), ChartGroupCounters{});
    }
    EXPECT_EQ(chart(0).labels().Count(), 0);
    EXPECT_EQ(chart(0).xAxis().min(), 1);
    EXPECT_EQ(chart(0).xAxis().max(), kPeriod);
    EXPECT_EQ(paneState(0).FirstPoint, 0);
    EXPECT_EQ(paneState(0).HomeMax, 0);
    // The zoom stack starts afresh with its placeholder.
    EXPECT_EQ(zoomStack(0), std::vector<ZoomStackEntry>{ZoomStackEntry{}});

    // Pane 4 keeps its view and its stack: they serve the oscillator panes.
    paneState(4).FirstPoint = 10;
    paneState(4).LastPoint = 200;
    paneState(4).HomeMin = 10;
    paneState(4).HomeMax = 200;
    zoomStack(4) = {{0, 0}, {10, 200}};
    cChart_Clear(4, 0, false);
    EXPECT_EQ(paneState(4).FirstPoint, 10);
    EXPECT_EQ(paneState(4).HomeMax, 200);
    EXPECT_EQ(zoomStack(4).size(), 2u);
}

TEST_F(ChartPaneEngine, clearing_group_one_while_group_two_holds_items_keeps_an_empty_hidden_group)
{
    cChart_DetermineChartGroup(0, ChartType::Line);
    cChart_DetermineChartGroup(0, ChartType::Bar);
    chart(0).group(1).setSeriesCount(2);
    chart(0).group(1).addStyle();
    chart(0).yAxis().setShowing(true);
    paneState(0).group(1) = {2, 0, 0, 0};
    paneState(0).group(2) = {1, 1, 0, 0};
    // Two group-1 labels in a row, so a removal must look at the same place again.
    addLabel(chart(0), 1);
    addLabel(chart(0), 1);
    addLabel(chart(0), 2);
    addLabel(chart(0), 1);
    chart(0).setHeaderText(QStringLiteral("x"));
    cChart_Clear(0, 1, true);
    EXPECT_EQ(chart(0).headerText(), "");
    EXPECT_EQ(chart(0).group(1).chartType(), ChartType::Free);
    EXPECT_EQ(chart(0).group(1).seriesCount(), 1);
    EXPECT_EQ(chart(0).group(1).pointCount(1), kPeriod);
    EXPECT_EQ(chart(0).group(1).styleCount(), 0);
    EXPECT_FALSE(chart(0).yAxis().isShowing());
    EXPECT_EQ(paneState(0).group(1), ChartGroupCounters{});
    ASSERT_EQ(chart(0).labels().Count(), 1);
    EXPECT_EQ(chart(0).labels().Item(1).AttachDataIndex().ChartGroup, 2);

    // Then group 2 alone: no series left, its labels gone.
    cChart_Clear(0, 2, false);
    EXPECT_EQ(chart(0).group(2).chartType(), ChartType::Free);
    EXPECT_EQ(chart(0).group(2).seriesCount(), 0);
    EXPECT_EQ(chart(0).labels().Count(), 0);
}

// The settings dialog accepts 30 and more; a smaller or missing setting
// would leave no room for the engine's arithmetic. (A stored period below 30
// thus also sets the on-balance volume screening value's period to 30.)
TEST_F(ChartPaneEngine, loading_the_window_fixes_a_charting_period_of_at_least_thirty)
{
    const struct {
        std::int16_t setting;
        std::int32_t points;
    } cases[] = {{300, 300}, {30, 30}, {29, 30}, {0, 30}, {-5, 30}, {2600, 2600}};
    for (const auto& c : cases) {
        platform::ui::resetFormInstances();
        modSettings::record().UserSettings.Charting.DefaultChartingPeriod = c.setting;
        VIEW_frmCharting::loaded();
        EXPECT_EQ(charting().ChartPointCount, c.points) << c.setting;
    }
}
} // namespace modCharting_test
