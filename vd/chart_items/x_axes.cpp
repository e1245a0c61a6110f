// The X axes of the price panes and of the oscillator view: the fit to the
// items with its home extent, the date labels, and the re-reading of a range
// that the range buttons moved.
#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/date_labels.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/chart_numbers.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"

namespace vd {

namespace {

using platform::chart::ChartModel;

constexpr int kLabelsAnnotation = 2;

// Adds to the labels the axis already has, so both callers remove the old ones first; otherwise
// they would pile up with each zoom.
void writeDateLabels(ChartModel& chart, int first, int last)
{
    const auto labels = dateLabels(first, last, chartItems().ChartPointDates, RegionalSettings::current().locale());
    for (const DateLabel& label : labels)
        chart.xAxis().addValueLabel(label.x, label.text);
}

void annotateWithLabels(ChartModel& chart)
{
    chart.xAxis().setCodeSetting(2, kLabelsAnnotation);
    chart.xAxis().setCodeSetting(3, kLabelsAnnotation);
}

// The chart that carries the oscillator view's date labels: pane 4 when no
// oscillator pane is in use and pane 4 holds items, else the bottom used pane.
ChartModel& oscillatorLabelChart()
{
    const ChartItemsContext& items = chartItems();
    if (items.OscillatorPanes.UsedCount == 0 && items.OscViewHasPriceItems)
        return priceChart(kOscillatorViewPane);
    return oscillatorChart(items.OscillatorPanes.LabelPane);
}

// Covers pane 4 and all oscillator charts together, because the labels may move from one of these
// charts to another within one update.
void batchOscillatorView(bool batched)
{
    priceChart(kOscillatorViewPane).setBatched(batched);
    for (int i = 0; i < kOscillatorPaneCount; ++i)
        oscillatorChart(i).setBatched(batched);
}

} // namespace

void modIndicators::INDICATOR_FixXAxis(std::int16_t pane)
{
    guarded("modIndicators", "INDICATOR_FixXAxis", [&] {
        ChartPaneRecord& state = paneState(pane);
        // With both flags false this pushes the range on the pane's zoom stack and shows it. On a
        // stack holding just the placeholder it becomes entry 1, the one a zoom reset returns to.
        // If either bound is 0, nothing is pushed and the axis keeps its range.
        INDICATOR_Zoom(pane, state.FirstPoint, state.LastPoint, false, false);
        ChartModel& chart = priceChart(pane);
        // The home extent is read back from the axis, so it has to follow the zoom call that sets
        // the range there.
        state.HomeMin = toInt32(chart.xAxis().min());
        state.HomeMax = toInt32(chart.xAxis().max());
        // Pane 4 goes through the zoom once more with the home extent, which also carries that
        // range to the oscillator panes. This pushes a further stack entry.
        if (pane == kOscillatorViewPane)
            INDICATOR_Zoom(pane, state.HomeMin, state.HomeMax, false, false);
        annotateWithLabels(chart);
    });
}

void modIndicators::INDICATOR_FixXLabels(std::int16_t first, std::int16_t last, std::int16_t pane)
{
    guarded("modIndicators", "INDICATOR_FixXLabels", [&] {
        ChartModel& chart = priceChart(pane);
        chart.xAxis().removeAllValueLabels();
        toInt16(static_cast<int>(last) - first); // the span must fit 16 bits
        writeDateLabels(chart, first, last);
    });
}

// Copies from the axis to the pane record. OSCILLATOR_FixMaxMin goes the other way, from pane 4's
// record to the oscillator axes, so after a move of pane 4's axis this one has to run first.
void modIndicators::INDICATOR_FixMaxMin(std::int16_t pane)
{
    guarded("modIndicators", "INDICATOR_FixMaxMin", [&] {
        const ChartModel& chart = priceChart(pane);
        ChartPaneRecord& state = paneState(pane);
        state.LastPoint = toInt16(chart.xAxis().max());
        state.FirstPoint = toInt16(chart.xAxis().min());
    });
}

void modOscillators::OSCILLATOR_FixXAxis(std::int16_t pane)
{
    guarded("modOscillators", "OSCILLATOR_FixXAxis", [&] {
        const ChartPaneRecord& view = paneState(kOscillatorViewPane);
        ChartModel& chart = oscillatorChart(pane);
        // The range is pane 4's home extent, so INDICATOR_FixXAxis must have filled HomeMin and
        // HomeMax for pane 4 beforehand. No zoom stack is touched here.
        chart.xAxis().setMin(view.HomeMin);
        chart.xAxis().setMax(view.HomeMax);
        annotateWithLabels(chart);
    });
}

void modOscillators::OSCILLATOR_FixXLabels()
{
    guarded("modOscillators", "OSCILLATOR_FixXLabels", [] {
        batchOscillatorView(true);
        // Every chart of the view is cleared, not just the one about to be labelled, since a
        // different chart may have carried the labels last time.
        for (int i = 0; i < kOscillatorPaneCount; ++i)
            oscillatorChart(i).xAxis().removeAllValueLabels();
        priceChart(kOscillatorViewPane).xAxis().removeAllValueLabels();
        const ChartPaneRecord& view = paneState(kOscillatorViewPane);
        toInt16(static_cast<int>(view.LastPoint) - view.FirstPoint);
        // The labels span pane 4's FirstPoint to LastPoint, not the axis bounds, so a caller that
        // changes the range has to update that record first.
        writeDateLabels(oscillatorLabelChart(), view.FirstPoint, view.LastPoint);
        batchOscillatorView(false);
    });
}

void modOscillators::OSCILLATOR_FixMaxMin()
{
    guarded("modOscillators", "OSCILLATOR_FixMaxMin", [] {
        const ChartPaneRecord& view = paneState(kOscillatorViewPane);
        // LabelPane is included: with LabelPane 2, panes 0, 1 and 2 take the range and later panes
        // keep theirs.
        for (int i = 0; i <= chartItems().OscillatorPanes.LabelPane; ++i) {
            ChartModel& chart = oscillatorChart(i);
            chart.xAxis().setMin(view.FirstPoint);
            chart.xAxis().setMax(view.LastPoint);
        }
    });
}

} // namespace vd
