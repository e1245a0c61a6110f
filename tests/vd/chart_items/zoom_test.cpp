// The chart set-up, the zoom stacks and the pane switch.
#include "tests/vd/chart_items/chart_panes.h"

#include "platform/chart/chart_model.h"
#include "platform/grid/grid.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/chart_update.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"

namespace zoom_test {
using namespace vd;
using modIndicators::INDICATOR_Zoom;
namespace ChartType = platform::chart::ChartType;

using ZoomStacks = ChartPanes;

TEST_F(ZoomStacks, set_up_leaves_every_pane_empty_and_every_stack_at_its_placeholder)
{
    for (int pane = 0; pane < 5; ++pane) {
        EXPECT_EQ(chart(pane).group(1).chartType(), ChartType::Free);
        EXPECT_EQ(chart(pane).group(2).chartType(), ChartType::Free);
        EXPECT_EQ(chart(pane).xAxis().min(), 1);
        EXPECT_EQ(chart(pane).xAxis().max(), kPeriod);
        EXPECT_EQ(chart(pane).yAxis().max(), 0.01);
        EXPECT_EQ(chart(pane).y2Axis().min(), 0);
        EXPECT_EQ(chart(pane).plotAreaRight(), 15);
        EXPECT_EQ(zoomStack(pane), std::vector<ZoomStackEntry>{ZoomStackEntry{}});
    }
    EXPECT_EQ(chartItems().ChartPointDates, std::vector<OleDate>(kPeriod + 1, 0.0));
    EXPECT_EQ(chartItems().ZoomPendingPane, -1);
}

// Zoom in pushes; reverse and clear go back, never below the base entry,
// and the pane's view follows what they show.
TEST_F(ZoomStacks, zoom_in_reverse_and_clear)
{
    writePrices(QStringLiteral("BHP"), 200);
    addRow(0, QStringLiteral("BHP"), QStringLiteral("Price"));
    modCharting::cChart_Update();
    ASSERT_EQ(zoomStack(0).size(), 2u); // placeholder and base
    INDICATOR_Zoom(0, 150, 250, false, false);
    INDICATOR_Zoom(0, 180, 220, false, false);
    EXPECT_EQ(zoomStack(0).size(), 4u);
    EXPECT_EQ(chart(0).xAxis().min(), 180);

    INDICATOR_Zoom(0, 0, 0, true, false);
    EXPECT_EQ(zoomStack(0).size(), 3u);
    EXPECT_EQ(chart(0).xAxis().min(), 150);
    EXPECT_EQ(chart(0).xAxis().max(), 250);
    EXPECT_EQ(paneState(0).FirstPoint, 150);
    EXPECT_EQ(paneState(0).LastPoint, 250);
    EXPECT_EQ(chart(0).xAxis().valueLabels().front().value, 150);

    INDICATOR_Zoom(0, 0, 0, false, true);
    EXPECT_EQ(zoomStack(0).size(), 2u);
    EXPECT_EQ(chart(0).xAxis().min(), kPeriod - 199);
    EXPECT_EQ(paneState(0).FirstPoint, kPeriod - 199);
    EXPECT_EQ(paneState(0).LastPoint, kPeriod);
    for (bool reset : {false, true}) {
        INDICATOR_Zoom(0, 0, 0, !reset, reset);
        EXPECT_EQ(zoomStack(0).size(), 2u);
        EXPECT_EQ(chart(0).xAxis().min(), kPeriod - 199);
    }

    // A zoom with a bound of 0 changes nothing; one with min above max is
    // applied as given.
    INDICATOR_Zoom(0, 0, 120, false, false);
    EXPECT_EQ(zoomStack(0).size(), 2u);
    INDICATOR_Zoom(0, 160, 140, false, false);
    EXPECT_EQ(zoomStack(0).back(), (ZoomStackEntry{160, 140}));
    EXPECT_EQ(chart(0).xAxis().max(), 140);

    // A pane never drawn: reverse and clear do nothing.
    INDICATOR_Zoom(1, 0, 0, true, false);
    INDICATOR_Zoom(1, 0, 0, false, true);
    EXPECT_EQ(zoomStack(1).size(), 1u);
}

// A redraw of the pane starts its stack afresh: the stack does not grow
// with every redraw, and a clear returns to what the pane shows now.
TEST_F(ZoomStacks, a_redrawn_pane_clears_back_to_its_new_extent)
{
    writePrices(QStringLiteral("BHP"), 200);
    writePrices(QStringLiteral("RIO"), 100);
    addRow(0, QStringLiteral("BHP"), QStringLiteral("Price"));
    modCharting::cChart_Update();
    INDICATOR_Zoom(0, 150, 250, false, false);
    // The pane is redrawn with another item.
    modIndicators::INDICATOR_Delete(QStringLiteral("Price"), 0, QStringLiteral("1-1"));
    designList(0).Clear();
    addRow(0, QStringLiteral("RIO"), QStringLiteral("Price"));
    modCharting::cChart_Update();
    EXPECT_EQ(zoomStack(0).size(), 2u);
    INDICATOR_Zoom(0, 250, 280, false, false);
    INDICATOR_Zoom(0, 0, 0, false, true);
    EXPECT_EQ(chart(0).xAxis().min(), kPeriod - 99);
    EXPECT_EQ(chart(0).xAxis().max(), kPeriod);
}

TEST_F(ZoomStacks, the_oscillator_views_pane_copies_its_range_to_every_oscillator_pane)
{
    paneState(4).FirstPoint = 100;
    paneState(4).LastPoint = 290;
    modIndicators::INDICATOR_FixXAxis(4);
    // Two pushes of the home range.
    EXPECT_EQ(zoomStack(4), (std::vector<ZoomStackEntry>{{0, 0}, {100, 290}, {100, 290}}));
    INDICATOR_Zoom(4, 200, 250, false, false);
    for (int i = 0; i < 3; ++i)
        INDICATOR_Zoom(4, 0, 0, true, false);
    EXPECT_EQ(zoomStack(4).size(), 2u);
    EXPECT_EQ(chart(4).xAxis().min(), 100);

    // Even a zoom that does nothing copies pane 4's range and records it.
    chart(4).xAxis().setMin(120);
    for (int pane = 0; pane < 4; ++pane)
        oscillator(pane).xAxis().setMin(1);
    INDICATOR_Zoom(4, 0, 0, true, false);
    for (int pane = 0; pane < 4; ++pane) {
        EXPECT_EQ(oscillator(pane).xAxis().min(), 120);
        EXPECT_EQ(oscillator(pane).xAxis().max(), 290);
    }
    EXPECT_EQ(chartItems().OscViewXMin, 120);
    EXPECT_EQ(chartItems().OscViewXMax, 290);
}

TEST_F(ZoomStacks, switching_panes_hides_the_read_outs_left_behind)
{
    const auto dress = [this] {
        for (int pane = 0; pane < 4; ++pane) {
            auto& c = chart(pane);
            c.labels().RemoveAll();
            if (pane == 3)
                continue; // a pane without labels keeps its header
            c.labels().Add().setName(QStringLiteral("PERSISTENT"));
            c.labels().Add().setName(QStringLiteral("Persistent"));
        }
        for (int pane = 0; pane < 4; ++pane) {
            chart(pane).setHeaderText(QStringLiteral("BHP"));
            chart(pane).xMarker().setShowing(true);
        }
    };
    for (int mode : {0, 3}) {
        dress();
        charting().ChartLabelMode = static_cast<std::int16_t>(mode);
        const auto revision = chart(1).revision();
        modIndicators::INDICATOR_SwitchedCharts(0);
        EXPECT_EQ(chart(1).revision(), revision) << mode;
    }
    for (int mode : {1, 2}) {
        dress();
        charting().ChartLabelMode = static_cast<std::int16_t>(mode);
        modIndicators::INDICATOR_SwitchedCharts(0);
        EXPECT_TRUE(chart(0).labels().Item(2).IsShowing()) << mode; // the entered pane
        EXPECT_EQ(chart(0).headerText(), QStringLiteral("BHP")) << mode;
        EXPECT_TRUE(chart(1).labels().Item(1).IsShowing()) << mode;
        EXPECT_FALSE(chart(1).labels().Item(2).IsShowing()) << mode;
        EXPECT_TRUE(chart(1).headerText().isEmpty()) << mode;
        EXPECT_EQ(chart(1).xMarker().isShowing(), mode == 1) << mode;
        EXPECT_EQ(chart(3).headerText(), QStringLiteral("BHP")) << mode;
    }
}
} // namespace zoom_test
