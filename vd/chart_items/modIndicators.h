// Chart item management for the price panes: the indicator registry's
// start-up and release and its dispatcher, the loading of a symbol's prices
// for the charting period, the drawing primitives that the indicator classes
// write their points and labels with, the drawing and deleting of design
// rows, the X and Y axes with their date labels, the chart set-up and the
// zoom stacks.
//
// Panes are 0 to 4: 0 to 3 the price panes of the price layouts, 4 the price
// pane of the oscillator view. Chart group 1 is plotted against the Y axis,
// group 2 against Y2.
#pragma once

#include "vd/core/ole_date.h"

#include <QString>

#include <cstdint>

namespace platform::chart {
class ChartModel;
}

namespace vd::modIndicators {

// --- Registry ----------------------------------------------------------------
// Builds the registry's 36 entries from the registered class factories.
void INDICATORS_Startup();
// Releases every entry's object and empties the registry.
void INDICATORS_Unload();
// Draws an item through its class's Indicator member; "" when no entry has
// `shortName` (exact, case-sensitive).
QString INDICATOR_Add(std::int16_t pane, const QString& symbol, const QString& shortName, const QString& options,
                      std::int16_t colour);

// --- Price loading -------------------------------------------------------------
// True when the symbol's price file holds more records than `startRecord`.
// Never creates a file: a missing file has 0 records.
bool INDICATOR_IsThereAdequateStockData(const QString& symbol, std::int32_t startRecord);
// Fills LoadedPrices with records startRecord to the last, placeholder runs
// filled by even steps. False when the file is missing, the start record
// lies outside it, a read fails, or a placeholder run reaches the end.
bool INDICATOR_LoadStockData(const QString& symbol, std::int32_t startRecord);

// --- Drawing primitives --------------------------------------------------------
// Writes one value; raises the pane's LastPoint and records the point's date.
void INDICATOR_AddPointToChart(OleDate date, std::int16_t pane, std::int16_t group, std::int16_t series,
                               std::int16_t point, double value);
// Adds the item's hidden read-out label attached to point 1 of `series`.
void INDICATOR_AddChartLabel(std::int16_t pane, std::int16_t group, std::int16_t series, const QString& text,
                             const QString& name);
// The same label added to `chart`: on the read-out background with a thin
// border, above and to the left of its point, joined to it.
void addReadoutLabel(platform::chart::ChartModel& chart, int group, int series, const QString& text,
                     const QString& name);
// Adds a bar or candle item's four data series (high, low, open, close) and
// one style for each; item k is series 4k - 3 to 4k and style 4k - 3.
void INDICATOR_AddLogicalSeries(std::int16_t pane, std::int16_t group);

// --- Drawing and deleting ------------------------------------------------------
// Draws every design row of panes 0 to 4 not drawn yet.
void INDICATOR_UpdateCharts();
// Removes the series that `seriesList` names from `pane` ("HiLoOpenClose":
// one bar or candle item), freeing the group or the pane once it is empty.
void INDICATOR_Delete(const QString& shortName, std::int16_t pane, const QString& seriesList);

// --- X axes ----------------------------------------------------------------------
// Fits the X axis to FirstPoint..LastPoint (a zoom push) and records the home extent.
void INDICATOR_FixXAxis(std::int16_t pane);
// Replaces the pane's date labels by those of X points first..last.
void INDICATOR_FixXLabels(std::int16_t first, std::int16_t last, std::int16_t pane);
// Copies the X axis range into LastPoint and FirstPoint.
void INDICATOR_FixMaxMin(std::int16_t pane);

// --- Y axes ----------------------------------------------------------------------
// Fits Y and Y2 to the data (`rescale`) or keeps their range, then redoes
// spacing, common scale and which axis shows.
void INDICATOR_FixYAxes(std::int16_t pane, bool rescale);

// --- Set-up, zoom and pane switching ----------------------------------------------
// Puts panes 0 to 4 into their empty state, makes ChartPointDates and the zoom stacks.
void INDICATOR_Setup();
// Clear (`zoomReset`), reverse (`zoomOut`) or zoom in to min..max.
void INDICATOR_Zoom(std::int16_t pane, std::int32_t min, std::int32_t max, bool zoomOut, bool zoomReset);
// Hides the read-outs left on the price panes other than `pane`.
void INDICATOR_SwitchedCharts(std::int16_t pane);

// --- Read-outs ---------------------------------------------------------------------
// The pointer moved over price pane 0 to 3 (x, y in twips relative to the
// pane; button the buttons held): shows the values under it by ChartLabelMode.
void INDICATOR_MouseMove(std::int16_t pane, std::int16_t button, std::int16_t shift, double x, double y);

} // namespace vd::modIndicators
