// The chart set-up at start-up, the per-pane zoom stacks and the tidying of
// read-outs when the pointer moves to another price pane.
#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/chart_numbers.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"

namespace vd::modIndicators {

namespace {

using platform::chart::ChartModel;
namespace ChartType = platform::chart::ChartType;
namespace DataLayout = platform::chart::DataLayout;

constexpr const char* kModule = "modIndicators";
constexpr int kRightMargin = 15;

// Entry 0 of every zoom stack. It keeps the stack from being empty, so size() - 1 in
// INDICATOR_Zoom cannot wrap round, and it is not shown itself: zooming out and resetting both
// stop at entry 1.
const std::vector<ZoomStackEntry> kPlaceholderOnly{ZoomStackEntry{}};

void setUpPane(int pane)
{
    // Getting the chart also loads the charting window, whose Form_Load sets ChartPointCount. The
    // axis maximum below relies on that.
    ChartModel& chart = priceChart(pane);
    chart.group(1).setDataLayout(DataLayout::General);
    chart.group(2).setDataLayout(DataLayout::General);
    chart.group(1).setChartType(ChartType::Free);
    chart.group(2).setChartType(ChartType::Free);
    chart.xAxis().setCodeSetting(1, platform::chart::Annotation::ValueLabels);
    chart.xAxis().setMax(charting().ChartPointCount);
    chart.xAxis().setMin(1);
    chart.xMarker().setAttachMethod(platform::chart::AttachMethod::DataPoint);
    chart.yAxis().setMin(0);
    // A small range above zero keeps Min and Max apart while the pane has no items.
    chart.yAxis().setMax(0.01);
    chart.y2Axis().setMin(0);
    chart.y2Axis().setMax(0.01);
    chart.setPlotAreaRight(kRightMargin);
    charting().ZoomStacks.at(static_cast<std::size_t>(pane)) = kPlaceholderOnly;
}

// Shows X range min..max on the pane, Max first.
void showRange(ChartModel& chart, std::int32_t min, std::int32_t max)
{
    chart.xAxis().setMax(max);
    chart.xAxis().setMin(min);
}

// Cuts the stack back to index `top` and shows that entry with its date labels.
void returnTo(std::int16_t pane, std::vector<ZoomStackEntry>& stack, std::size_t top)
{
    const ZoomStackEntry entry = stack[top];
    showRange(priceChart(pane), entry.Min, entry.Max);
    // Entries above `top` are dropped for good, so the next zoom-in is stacked on the range now
    // shown. With four entries and top = 2, three remain.
    stack.resize(top + 1);
    INDICATOR_FixXLabels(toInt16(entry.Min), toInt16(entry.Max), pane);
    // The pane's view is the range shown, so range buttons and labels
    // that read FirstPoint and LastPoint agree with the axis.
    ChartPaneRecord& state = paneState(pane);
    state.FirstPoint = toInt16(entry.Min);
    state.LastPoint = toInt16(entry.Max);
}

// Gives every oscillator pane pane 4's X range and redoes the view's labels.
void followOscillatorView()
{
    // Pane 4's axis is the source here, so its new range must be in place before this runs.
    const ChartModel& top = priceChart(kOscillatorViewPane);
    ChartItemsContext& items = chartItems();
    for (int i = 0; i < kOscillatorPaneCount; ++i) {
        ChartModel& chart = oscillatorChart(i);
        chart.setBatched(true);
        chart.xAxis().setMax(top.xAxis().max());
        chart.xAxis().setMin(top.xAxis().min());
        chart.setBatched(false);
        items.OscViewXMax = toInt16(top.xAxis().max());
        items.OscViewXMin = toInt16(top.xAxis().min());
        // Runs once per oscillator pane. Repeating it leaves no duplicate labels, because each run
        // clears the whole view before writing. It reads pane 4's FirstPoint and LastPoint, which
        // INDICATOR_Zoom has set by then.
        modOscillators::OSCILLATOR_FixXLabels();
    }
}

} // namespace

void INDICATOR_Setup()
{
    guarded(kModule, "INDICATOR_Setup", [] {
        for (int pane = 0; pane < kPriceRangeCount; ++pane)
            setUpPane(pane);
        ChartItemsContext& items = chartItems();
        // One entry more than there are points, so that a point number from 1 up indexes the table
        // directly: 500 points need 501 entries, with entry 0 spare. It stands after the loop
        // because ChartPointCount is set when the first chart loads the window.
        items.ChartPointDates.assign(static_cast<std::size_t>(charting().ChartPointCount) + 1, 0.0);
        charting().ChartZoomMode = 0;
        items.ZoomPendingPane = -1;
        modCharting::cChart_SetColourScheme(modSettings::record().UserSettings.Charting.ColourScheme);
    });
}

// One of three actions is taken: zoomReset wins over zoomOut, and min and max count only when both
// flags are false. A push does not compare the range with the top entry, so the same range twice
// takes two entries and needs two steps back.
void INDICATOR_Zoom(std::int16_t pane, std::int32_t min, std::int32_t max, bool zoomOut, bool zoomReset)
{
    guarded(kModule, "INDICATOR_Zoom", [&] {
        ChartModel& chart = priceChart(pane);
        auto& stack = zoomStack(pane);
        // Requires a stack with at least one entry, which INDICATOR_Setup provides; on an empty
        // one the unsigned subtraction would give a huge index.
        const std::size_t top = stack.size() - 1;
        chart.setBatched(true);
        if (zoomReset) {
            // With top at 0 or 1 the pane is already at its first range or has none, so the axis
            // stays as it is.
            if (top >= 2)
                returnTo(pane, stack, 1);
        } else if (zoomOut) {
            // From top = 3 this shows entry 2; from top = 1 nothing happens, which keeps the
            // placeholder off the chart.
            if (top >= 2)
                returnTo(pane, stack, top - 1);
        } else if (min != 0 && max != 0) {
            stack.push_back(ZoomStackEntry{min, max});
            // The record is updated before the labels are redone, as the oscillator view's labels
            // are written from it further down.
            ChartPaneRecord& state = paneState(pane);
            state.FirstPoint = toInt16(min);
            state.LastPoint = toInt16(max);
            showRange(chart, min, max);
            INDICATOR_FixXLabels(toInt16(min), toInt16(max), pane);
        }
        // Done for pane 4 even when no range changed, so the oscillator panes are brought back in
        // line on every call.
        if (pane == kOscillatorViewPane)
            followOscillatorView();
        chart.setBatched(false);
    });
}

void INDICATOR_SwitchedCharts(std::int16_t pane)
{
    guarded(kModule, "INDICATOR_SwitchedCharts", [&] {
        const std::int16_t mode = charting().ChartLabelMode;
        if (mode != 1 && mode != 2)
            return;
        // Visits price panes 0 to 3 and leaves out the one now under the pointer. Passing pane 4
        // therefore tidies all four.
        for (int i = 0; i < 4; ++i) {
            ChartModel& chart = priceChart(i);
            chart.setBatched(true);
            auto& labels = chart.labels();
            const int count = labels.Count();
            // A pane without labels keeps its header and marker untouched.
            if (i != pane && count >= 1) {
                // The marker is hidden in mode 2 only; in mode 1 it stays as it was while header
                // and labels are still tidied.
                if (mode == 2)
                    chart.xMarker().setShowing(false);
                chart.setHeaderText(QString());
                for (int j = 1; j <= count; ++j) {
                    if (labels.Item(j).Name() != QLatin1String("PERSISTENT"))
                        labels.Item(j).setIsShowing(false);
                }
            }
            chart.setBatched(false);
        }
    });
}

} // namespace vd::modIndicators
