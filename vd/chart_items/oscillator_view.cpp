// The layout of the oscillator view: which of its panes show, where they
// stand, their chart-area sizes and plot-area margins.
#include "platform/chart/chart_control.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/twips.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/chart_items/oscillator_layout.h"
#include "vd/charting/chart_surface.h"
#include "vd/core/fatal_error.h"

namespace vd::modOscillators {

namespace {

using platform::chart::ChartControl;
using platform::ui::kTwipsPerPixel;

// Margins for the plot area inside each pane. The inner bottom margin goes to panes with another
// pane's labels below them, the label margin to the one pane that carries the X labels.
constexpr int kTopMargin = 15;
constexpr int kRightMargin = 5;
constexpr int kInnerBottomMargin = 1;
constexpr int kLabelBottomMargin = 30;

// Takes a fresh snapshot of the widgets and the pane state on each call, turning pixel sizes into
// twips because the layout is worked out in twips.
OscillatorLayoutInput layoutInput()
{
    const ChartSurface& window = loadedChartSurface();
    const QWidget& view = window.picOscView();
    const ChartItemsContext& items = chartItems();
    OscillatorLayoutInput input;
    input.viewWidth = platform::ui::pixelsToTwips(view.width());
    input.viewHeight = platform::ui::pixelsToTwips(view.height());
    input.panelWidth = platform::ui::pixelsToTwips(window.picCControlLeft(kOscillatorViewPane).width());
    input.twipsPerPixelY = kTwipsPerPixel;
    input.used = items.OscillatorPanes.Used;
    input.usedCount = items.OscillatorPanes.UsedCount;
    input.priceItems = items.OscViewHasPriceItems;
    return input;
}

// The way back from layout to screen: the twips of the layout become the pixels that a widget's
// geometry needs.
void place(QWidget& control, const PanePlace& at)
{
    control.setGeometry(platform::ui::twipsToPixels(at.left, at.top, at.width, at.height));
}

// Places the view's panes for the current state.
void placeViewPanes()
{
    const ChartSurface& window = loadedChartSurface();
    const OscillatorLayout layout = oscillatorLayout(layoutInput());
    // An empty place means that the layout does not move this pane, so the control keeps the
    // geometry it has.
    if (layout.pricePane)
        place(window.C(kOscillatorViewPane), *layout.pricePane);
    for (int pane = 0; pane < kOscillatorPaneCount; ++pane) {
        if (const auto& at = layout.oscillators.at(static_cast<std::size_t>(pane)))
            place(window.cOsc(pane), *at);
    }
    // With two or more used panes the layout leaves this unset, and the axis keeps the state it
    // had.
    if (layout.priceXAxisShown)
        window.C(kOscillatorViewPane).model().xAxis().setShowing(*layout.priceXAxisShown);
    // Without a used oscillator pane there are no oscillator axes or shared X labels to fix.
    if (chartItems().OscillatorPanes.UsedCount == 0)
        return;
    for (int pane = 0; pane < kOscillatorPaneCount; ++pane) {
        if (chartItems().OscillatorPanes.Used.at(static_cast<std::size_t>(pane)))
            OSCILLATOR_FixXAxis(static_cast<std::int16_t>(pane));
    }
    // Runs once, after every used pane has been placed and has had its own axis fixed.
    OSCILLATOR_FixXLabels();
}

// Copies the control's current size into its model, so it has to run after the control is placed;
// earlier it would record the old size.
void fitChartArea(ChartControl& control)
{
    auto& model = control.model();
    model.setChartAreaWidth(control.width());
    model.setChartAreaHeight(control.height());
}

void setMargins(platform::chart::ChartModel& chart, int bottom)
{
    chart.setPlotAreaTop(kTopMargin);
    chart.setPlotAreaRight(kRightMargin);
    chart.setPlotAreaBottom(bottom);
}

} // namespace

// This and the four procedures after it do the same work: the arrangement follows UsedCount and
// Used in the shared context, not which of the five is called.
void OSCILLATOR_ModifyNoCharts()
{
    guarded("modOscillators", "OSCILLATOR_ModifyNoCharts", [] { placeViewPanes(); });
}

void OSCILLATOR_ModifyOneChart()
{
    guarded("modOscillators", "OSCILLATOR_ModifyOneChart", [] { placeViewPanes(); });
}

void OSCILLATOR_ModifyTwoCharts()
{
    guarded("modOscillators", "OSCILLATOR_ModifyTwoCharts", [] { placeViewPanes(); });
}

void OSCILLATOR_ModifyThreeCharts()
{
    guarded("modOscillators", "OSCILLATOR_ModifyThreeCharts", [] { placeViewPanes(); });
}

void OSCILLATOR_ModifyFourCharts()
{
    guarded("modOscillators", "OSCILLATOR_ModifyFourCharts", [] { placeViewPanes(); });
}

// Rebuilds the view in a fixed order: hide the panes, place them, show the used ones, fit the
// chart areas, fix the Y axes, then show pane 4. Pane 4 stays batched from the first step to the
// last.
void OSCILLATOR_ModifyControls()
{
    guarded("modOscillators", "OSCILLATOR_ModifyControls", [] {
        const ChartSurface& window = loadedChartSurface();
        const ChartItemsContext& items = chartItems();
        ChartControl& top = window.C(kOscillatorViewPane);
        top.setVisible(false);
        top.model().setBatched(true);
        for (int pane = 0; pane < kOscillatorPaneCount; ++pane)
            window.cOsc(pane).setVisible(false);
        // A count outside 0 to 4 moves nothing, yet the steps below still set visibility and chart
        // areas.
        switch (items.OscillatorPanes.UsedCount) {
        case 0: OSCILLATOR_ModifyNoCharts(); break;
        case 1: OSCILLATOR_ModifyOneChart(); break;
        case 2: OSCILLATOR_ModifyTwoCharts(); break;
        case 3: OSCILLATOR_ModifyThreeCharts(); break;
        case 4: OSCILLATOR_ModifyFourCharts(); break;
        default: break;
        }
        for (int pane = 0; pane < kOscillatorPaneCount; ++pane)
            window.cOsc(pane).setVisible(items.OscillatorPanes.Used.at(static_cast<std::size_t>(pane)));
        // All four are fitted, the hidden ones too, each to whatever size its control now has.
        for (int pane = 0; pane < kOscillatorPaneCount; ++pane)
            fitChartArea(window.cOsc(pane));
        fitChartArea(top);
        OSCILLATOR_FixYAxis();
        // Pane 4 was hidden at the start, so without price items it simply stays hidden.
        if (items.OscViewHasPriceItems)
            top.setVisible(true);
        top.model().setBatched(false);
    });
}

void OSCILLATOR_FixInteriors()
{
    guarded("modOscillators", "OSCILLATOR_FixInteriors", [] {
        const ChartItemsContext& items = chartItems();
        if (items.OscViewHasPriceItems) {
            auto& top = priceChart(kOscillatorViewPane);
            top.setPlotAreaRight(kRightMargin);
            // Pane 4 needs room for labels only when no oscillator pane stands below it to carry
            // them.
            top.setPlotAreaBottom(items.OscillatorPanes.UsedCount == 0 ? kLabelBottomMargin : kInnerBottomMargin);
        }
        const int labelPane = items.OscillatorPanes.LabelPane;
        // Panes before the label pane get the narrow margin and panes after it are not touched.
        // With LabelPane 2, panes 0 and 1 get 1, pane 2 gets 30 and pane 3 keeps its margins.
        for (int pane = 0; pane < labelPane; ++pane)
            setMargins(oscillatorChart(pane), kInnerBottomMargin);
        setMargins(oscillatorChart(labelPane), kLabelBottomMargin);
    });
}

} // namespace vd::modOscillators
