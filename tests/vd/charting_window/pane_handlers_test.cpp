// The panes in display mode: zoom and pin clicks, and the press-and-hold of
// the pane buttons driven through their timer handlers.
#include "vd/charting_window/VIEW_frmCharting.h"

#include "platform/chart/chart_control.h"
#include "platform/chart/chart_layout.h"
#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "tests/vd/charting_window/design_window.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting/charting_context.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace pane_handlers_test {
using namespace vd;

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

class PaneHandlers : public DesignWindow {
protected:
    void SetUp() override
    {
        DesignWindow::SetUp();
        window().Layout(1);
        chart(0).setControlSize(QSize(600, 300));
        addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"));
        addRow(0, QStringLiteral("XYZ"), QStringLiteral("Volume"));
        window().ModeSwitch(true);
    }
    // The pixel of X point `point` of the first series of `group`, and a pixel `dy` below it.
    QPoint pixelOf(int point, int group = 1, int dy = 0) const
    {
        const platform::chart::ChartLayout layout(chart(0));
        const QPointF at = layout.attachmentPixel(chart(0), group, 1, point).value();
        return QPoint(qRound(at.x()), qRound(at.y()) + dy);
    }
    void click(int pane, QPoint pixel, int button = kLeft) const
    {
        window().C_MouseDown(pane, button, 0, pixel.x() * 15.0, pixel.y() * 15.0);
    }
    ZoomStackEntry shownRange() const { return zoomStack(0).back(); }
    int pinned(int pane) const
    {
        int count = 0;
        auto& labels = chart(pane).labels();
        for (int k = 1; k <= labels.Count(); ++k)
            count += labels.Item(k).Name() == "PERSISTENT" ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(PaneHandlers, two_clicks_zoom_and_other_clicks_leave_the_first_pending)
{
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    charting().ChartZoomMode = 1;
    const ZoomStackEntry before = shownRange();
    click(0, pixelOf(240), kRight); // only the left button acts
    EXPECT_EQ(chartItems().ZoomPendingPane, -1);
    click(0, pixelOf(240));
    EXPECT_EQ(chartItems().ZoomPendingPane, 0);
    EXPECT_TRUE(chart(0).xMarker().isShowing());
    EXPECT_EQ(chart(0).xMarker().value(), 240);
    click(0, pixelOf(240)); // the same point again: still pending
    click(1, QPoint(10, 10)); // another pane: its list is empty, a box, no zoom
    EXPECT_EQ(chartItems().ZoomPendingPane, 0);
    EXPECT_EQ(shownRange(), before);
    // The second click between points 225 and 226 truncates to 225.
    const QPoint between((pixelOf(225).x() * 4 + pixelOf(226).x() * 6) / 10, pixelOf(225).y());
    click(0, between);
    EXPECT_EQ(shownRange(), (ZoomStackEntry{225, 240}));
    EXPECT_EQ(chartItems().ZoomPendingPane, -1);
    EXPECT_FALSE(chart(0).xMarker().isShowing());
}

TEST_F(PaneHandlers, clicks_beyond_the_range_or_on_a_one_point_range_and_on_an_empty_pane)
{
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    charting().ChartZoomMode = 1;
    click(1, QPoint(10, 10));
    ASSERT_EQ(script.shown().size(), 1U);
    EXPECT_EQ(script.shown()[0].text,
              "There are no lines on this chart to zoom. Please add lines to this chart before zooming.");
    EXPECT_EQ(script.shown()[0].title, "Error");
    // A first click right of the range is taken at the axis Max.
    const platform::chart::ChartLayout layout(chart(0));
    click(0, QPoint(qRound(layout.plotArea().right()) + 3, pixelOf(240).y()));
    EXPECT_EQ(chart(0).xMarker().value(), chart(0).xAxis().max());
    // A range one point wide is not zoomed into, and no label is pinned.
    chartItems().ZoomPendingPane = -1;
    chart(0).xAxis().setMin(240);
    chart(0).xAxis().setMax(241);
    charting().ChartLabelMode = 1;
    click(0, pixelOf(240));
    EXPECT_EQ(chartItems().ZoomPendingPane, -1);
    EXPECT_EQ(pinned(0), 0);
}

TEST_F(PaneHandlers, pins_go_on_group_1_first_come_off_again_and_clear_per_pane)
{
    charting().ChartLabelMode = 1;
    chartItems().ChartReadoutText[0] = QStringLiteral("ABC - Price 1.000");
    click(0, pixelOf(260));
    ASSERT_EQ(pinned(0), 1);
    const auto& label = chart(0).labels().Item(chart(0).labels().Count());
    EXPECT_EQ(label.AttachDataIndex().ChartGroup, 1);
    EXPECT_EQ(label.AttachDataIndex().Point, 260);
    EXPECT_EQ(label.Text(), "ABC - Price 1.000");
    EXPECT_EQ(label.Border().Width, 0);
    click(0, pixelOf(260)); // the same point: unpinned, nothing new
    EXPECT_EQ(pinned(0), 0);
    // Far from every point: nothing.
    click(0, QPoint(pixelOf(260).x(), 1));
    EXPECT_EQ(pinned(0), 0);
    // Mode 3 clears the clicked pane's pins only.
    click(0, pixelOf(260));
    chart(1).labels().Add().setName(QStringLiteral("PERSISTENT"));
    charting().ChartLabelMode = 3;
    click(0, pixelOf(270));
    EXPECT_EQ(pinned(0), 0);
    EXPECT_EQ(pinned(1), 1);
}

TEST_F(PaneHandlers, a_held_button_steps_on_each_tick_and_a_quick_click_steps_nothing)
{
    ChartPaneRecord& state = paneState(0);
    const auto range = [&] { return std::pair(chart(0).xAxis().min(), chart(0).xAxis().max()); };
    const auto start = range();
    // Left press, release before the first tick: nothing moves, the timer stops.
    window().paneButton_MouseDown(3, 0, kLeft);
    EXPECT_TRUE(window().tmrcChart().isActive());
    EXPECT_EQ(window().ChartRepeatAction(), 3);
    window().paneButton_MouseUp(3, 0);
    EXPECT_FALSE(window().tmrcChart().isActive());
    EXPECT_EQ(range(), start);
    // Held: one step per tick.
    window().paneButton_MouseDown(3, 0, kLeft);
    window().tmrcChart_Timer();
    window().tmrcChart_Timer();
    window().paneButton_MouseUp(3, 0);
    EXPECT_EQ(range(), std::pair(start.first + 2, start.second));
    EXPECT_EQ(state.FirstPoint, start.first + 2);
    // A right press steps once at once and starts no timer; the Y-axis timer ignores range codes.
    window().paneButton_MouseDown(9, 0, kRight);
    EXPECT_FALSE(window().tmrcChart().isActive());
    window().tmrAxesCtrl_Timer();
    EXPECT_EQ(range(), std::pair(start.first + 2, start.second - 1));
}

TEST_F(PaneHandlers, y_axis_steps_move_by_a_hundredth_and_never_turn_the_range_over)
{
    platform::chart::ChartAxis& y = chart(0).yAxis();
    const double max = y.max();
    window().paneButton_MouseDown(13, 0, kRight);
    EXPECT_DOUBLE_EQ(y.max(), max + 0.01 * y.dataMax());
    // Min raised to Max is refused.
    y.setMin(y.max() - 0.001);
    const double min = y.min();
    window().paneButton_MouseDown(15, 0, kRight);
    EXPECT_EQ(y.min(), min);
    // The released button refits the axes and stops its timer.
    window().paneButton_MouseDown(14, 0, kLeft);
    window().tmrAxesCtrl_Timer();
    window().paneButton_MouseUp(14, 0);
    EXPECT_FALSE(window().tmrAxesCtrl().isActive());
    // Pane 1 has no data: its axis has no extent and no step.
    platform::chart::ChartAxis& empty = chart(1).yAxis();
    const double emptyMax = empty.max();
    window().paneButton_MouseDown(13, 1, kRight);
    EXPECT_EQ(empty.max(), emptyMax);
}

TEST_F(PaneHandlers, range_buttons_of_pane_4_move_the_oscillator_panes_with_it)
{
    window().Layout(4);
    addSlot(0, QStringLiteral("ABC"), QStringLiteral("Momentum"));
    window().ModeSwitch(true);
    ASSERT_TRUE(chartItems().OscillatorPanes.Used[0]);
    const ChartPaneRecord before = paneState(4);
    window().paneButton_MouseDown(9, 4, kRight);
    EXPECT_EQ(paneState(4).LastPoint, before.LastPoint - 1);
    EXPECT_EQ(oscillator(0).xAxis().max(), paneState(4).LastPoint);
    oscillator(0).xAxis().removeAllValueLabels();
    window().paneButton_MouseUp(9, 4);
    EXPECT_FALSE(oscillator(0).xAxis().valueLabels().empty()); // relabelled
}
} // namespace pane_handlers_test
