// PLACEHOLDER for the price chart view: what other subsystems call of it
// until the view itself is built. It is replaced, not extended, when the
// chart view arrives.
#pragma once

#include <QString>

#include <cstdint>

namespace vd::charting_placeholder {

// Whether the chart view shows any chart item: one of its five design lists
// has rows, or one of its four oscillator slots holds an item. No chart view
// exists yet, so it shows none.
bool chartViewShowsAnyItem();

// ChartDisplayMode: True while the chart view is in display mode, False in
// design mode.
bool ChartDisplayMode();
// VIEW_frmCharting.ModeSwitch: sets the mode and navigates the quick-reference
// pane (when it has been made) to the chart page of that mode.
void ModeSwitch(bool inChartMode);

// What the shell calls of the chart view until the window is built.
// VIEW_frmCharting.Layout: stores the style in the view layout styles.
void Layout(std::int16_t style);
// VIEW_frmCharting.Layout_Static.
void Layout_Static();
// ZoomFirstPane: the price pane of a pending two-click zoom, -1 when none.
std::int16_t& ZoomFirstPane();
// Hides the zoom marker line "X" of price chart `pane` (0 to 4), or of
// oscillator chart `pane` (0 to 3).
void hidePriceZoomMarker(int pane);
void hideOscillatorZoomMarker(int pane);
// Shows pinned labels of the price charts and hides the value read-outs.
void showOnlyPinnedLabels();
// modCharting.cChart_SaveFile, cChart_LoadFile and cChart_DisplaySinglePriceChart.
void cChart_SaveFile();
void cChart_LoadFile(const QString& name);
void cChart_DisplaySinglePriceChart(const QString& symbol);
// Shows the chart-set manager CHARTING_frmManageChartSets.
void showManageChartSets();
// Pane4HasItems := False.
void clearPane4HasItems();

} // namespace vd::charting_placeholder

namespace vd::modCharting {

// Removes the drawn series of the items of `symbol` (every item with `all`)
// and queues them to be drawn anew from the stored prices.
void REMOVE_ChartData(const QString& symbol, bool all);

} // namespace vd::modCharting
