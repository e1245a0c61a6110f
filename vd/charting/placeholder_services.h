// PLACEHOLDER for the price chart view: what other subsystems call of it
// until the view itself is built. It is replaced, not extended, when the
// chart view arrives.
#pragma once

#include <QString>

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

} // namespace vd::charting_placeholder

namespace vd::modCharting {

// Removes the drawn series of the items of `symbol` (every item with `all`)
// and queues them to be drawn anew from the stored prices.
void REMOVE_ChartData(const QString& symbol, bool all);

} // namespace vd::modCharting
