// Chart item management for the oscillator view: the dispatcher to the
// oscillator classes, their loading and drawing primitives, the drawing and
// freeing of the four oscillator slots, the view's X and Y axes and date
// labels, and the layout of its panes.
//
// Oscillator panes are 0 to 3 (slot row pane + 1); they share the X range of
// pane 4, the oscillator view's price pane.
#pragma once

#include "vd/core/ole_date.h"

#include <QString>

#include <cstdint>

namespace vd::modOscillators {

// Draws an oscillator through its class's Oscillator member; "" when no entry
// has `shortName`. "Added" resets pane 4's zoom stack first.
QString OSCILLATOR_Add(std::int16_t pane, const QString& symbol, const QString& shortName, const QString& options);

// The same loading as modIndicators::INDICATOR_LoadStockData.
bool OSCILLATOR_LoadStockData(const QString& symbol, std::int32_t startRecord);

// Writes one value into an oscillator pane; widens pane 4's FirstPoint and
// LastPoint to it and records the point's date. The group comes last.
void OSCILLATOR_AddPointToChart(OleDate date, std::int16_t pane, std::int16_t series, std::int16_t point,
                                double value, std::int16_t group);
// Shows `title` at the top of the oscillator pane.
void OSCILLATOR_LabelChart(std::int16_t pane, const QString& title);
// Draws every pending slot and lays out the oscillator view.
void OSCILLATOR_UpdateCharts();
// Frees slot pane + 1 and empties the oscillator pane.
void OSCILLATOR_Delete(std::int16_t pane);

// Gives the oscillator pane pane 4's home extent.
void OSCILLATOR_FixXAxis(std::int16_t pane);
// Redoes the oscillator view's date labels.
void OSCILLATOR_FixXLabels();
// Gives the used oscillator panes pane 4's view range.
void OSCILLATOR_FixMaxMin();
// Lines up the Y axes of the view (left margins) and the oscillator panes' X extent.
void OSCILLATOR_FixYAxis();

// Lays out the view for the used oscillator panes and pane 4's items.
void OSCILLATOR_ModifyControls();
void OSCILLATOR_ModifyNoCharts();
void OSCILLATOR_ModifyOneChart();
void OSCILLATOR_ModifyTwoCharts();
void OSCILLATOR_ModifyThreeCharts();
void OSCILLATOR_ModifyFourCharts();
// Sets the plot-area margins of the view's five panes.
void OSCILLATOR_FixInteriors();

// The pointer moved over the oscillator view: `pane` 4 for its price pane (or
// any oscillator pane while the price pane holds items), else the oscillator
// pane 0 to 3 under it; x, y in twips relative to that control.
void OSCILLATOR_MouseMove(std::int16_t pane, std::int16_t button, std::int16_t shift, double x, double y);
// The title of oscillator pane 0 to 3 with its item's values at `point`
// (unless `noPoint`), from the item's class; "" when no registry entry has
// the title's item name as short or long name.
QString OSCILLATOR_ReturnChartTitle(std::int16_t pane, std::int32_t point, bool noPoint);

} // namespace vd::modOscillators
