// The chart pane engine of the charting window: the three questions every
// chart item asks before it draws (which chart group takes its chart type,
// which record of the price file comes first, at which X point a date lies),
// the freeing of chart groups and whole panes, the recolouring of a drawn
// series, and the dressing of the panes (colour scheme, label modes, the
// range buttons' tool tips).
//
// Every pane shows ChartPointCount weekdays: X point 1 is the oldest,
// X point ChartPointCount today (the Friday before on a weekend). Chart
// group 1 is plotted against the Y axis, group 2 against Y2.
//
// The redraw entry cChart_Update belongs to the drawing of chart items and
// is declared in vd/chart_items/chart_update.h; the operations on the
// window's design and the chart sets belong to the window
// (vd/charting_window/chart_design_operations.h, vd/charting_window/chart_sets.h).
#pragma once

#include "vd/core/ole_date.h"

#include <QString>

#include <cstdint>

namespace vd::modCharting {

// The chart group (1 or 2) of `pane` that now has `chartType` (1 line,
// 2 volume bars, 7 high-low-open-close, 8 candle), re-typing a free or
// emptied group when needed; 0 when neither group can take it.
std::int16_t cChart_DetermineChartGroup(std::int16_t pane, std::int16_t chartType);

// The first record of the symbol's price file to load so that it falls on
// X point 1 or later; -1 when the file is missing or empty (an exception-list
// line) or its first date lies after today (a message box).
std::int32_t cChart_DetermineStartRecord(const QString& symbol);

// The X point of `date`; unless `noUpdate`, lowers the pane's FirstPoint to it.
std::int32_t cChart_DetermineStartChartPoint(OleDate date, std::int16_t pane, bool noUpdate);

// Frees chart group 1 or 2 of `pane`, or with group 0 both groups and the
// pane's view. `otherGroupInUse` matters only for group 1: group 2 still
// holds items, so group 1 keeps one empty series over the charting period.
void cChart_Clear(std::int16_t pane, std::int16_t chartGroup, bool otherGroupInUse);

// Recolours series `series` of `chartGroup` (for a bar or candle group, item
// `series`, whose colour sits on its first of four styles).
void cChart_ChangeChartColour(std::int16_t pane, std::int16_t chartGroup, std::int16_t series,
                              std::int16_t colourIndex);

// Paints the panes, their frames and button panels in scheme 0 ("VD (Blue
// and Grey)") or 1 ("White"); other numbers change nothing.
void cChart_SetColourScheme(std::int16_t scheme);

// Tidies the price and oscillator panes after ChartLabelMode changed.
void cChart_ChangeLabels();

// Writes the tool tips of the twelve range buttons of panes 0 to 4.
void cChart_FixToolTips();

// The exception-list line of a symbol whose price file cannot be charted.
QString chartingErrorText(const QString& symbol);
// The message shown when a price file extends beyond today.
QString futureDataMessage();

} // namespace vd::modCharting
