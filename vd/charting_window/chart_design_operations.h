// The operations of the chart pane engine that act on the charting window's
// design: the single price chart, the removal of chart data for a redraw,
// the fitting of the design lists' columns.
#pragma once

#include <QString>

#include <cstdint>

namespace vd::modCharting {

// Asks to replace the design by the symbol's closing price alone; on Yes
// shows it in layout 0, drawn black, in display mode in the charting view.
void cChart_DisplaySinglePriceChart(const QString& symbol);
// Undraws and queues the items of `symbol` (every item and slot with `all`
// -1), so they are drawn anew from the stored prices. One symbol is drawn
// again here in display mode; the caller of all draws again itself.
void REMOVE_ChartData(const QString& symbol, std::int16_t all);
// Fits the first column of the five design lists to their width, less the
// colour column and a scroll bar's room (64 pixels).
void RESIZE_D();
// Whether a design list has rows or a slot holds an item.
bool chartViewShowsAnyItem();

} // namespace vd::modCharting
