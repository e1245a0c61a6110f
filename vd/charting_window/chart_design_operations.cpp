// The operations of the chart pane engine that act on the charting window's
// design: the single price chart, the removal of chart data for a redraw,
// the fitting of the design lists' columns.
#include "vd/charting_window/chart_design_operations.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "vd/chart_items/chart_update.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/modListView.h"

#include <algorithm>
#include <vector>

namespace vd::modCharting {

namespace {

constexpr const char* kModule = "modCharting";
constexpr int kDesignColumnAllowance = 32; // taken twice: the colour column and a scroll bar
// The charting view's number as CoreContext counts its views in CurrentView.
constexpr int kChartingView = 2;

using platform::grid::Grid;

struct KeptRow {
    QString text;
    std::int32_t colour = 0;
};

// Adds the row by writing one past the last, so a list of 3 gets row 4. The location column is not
// written, so the new row counts as not yet drawn.
void appendRow(Grid& list, const KeptRow& row)
{
    const int added = list.Rows() + 1;
    list.setCellText(added, design_columns::kMain, row.text);
    list.setCellItemData(added, design_columns::kColour, row.colour);
}

// Undraws pane's rows of `symbol` and queues them at the end of the list.
void requeueSymbolRows(std::int16_t pane, const QString& symbol)
{
    VIEW_frmCharting& window = VIEW_frmCharting::loaded();
    Grid& list = window.D(pane);
    platform::chart::ChartModel& chart = window.C(pane).model();
    chart.setBatched(true);
    // The count is taken before the loop adds rows. The copies carry the same symbol, so a loop
    // that followed the growing list would requeue its own copies without end.
    const int rows = list.Rows();
    for (int row = 1; row <= rows; ++row) {
        // The symbol must match exactly, letter case included.
        const ChartItemParts parts = readChartItemText(list.CellText(row, design_columns::kMain));
        if (parts.symbol != symbol)
            continue;
        // Text and colour are copied while the row still stands; the copy is what goes back into
        // the list.
        const KeptRow kept{trimBlanks(list.CellText(row, design_columns::kMain)),
                           list.CellItemData(row, design_columns::kColour)};
        modIndicators::INDICATOR_Delete(parts.shortName, pane, list.CellText(row, design_columns::kLocation));
        // The row is only marked here, because removing it now would shift the rows below and the
        // loop would skip one. With rows 1 and 3 of 3 matching, the copies become rows 4 and 5,
        // and the old rows 2, 4 and 5 remain.
        list.setCellText(row, design_columns::kLocation, QStringLiteral("DEL"));
        appendRow(list, kept);
    }
    // Runs from the bottom up, so a removal moves only rows already looked at.
    for (int row = list.Rows(); row >= 1; --row)
        if (list.CellText(row, design_columns::kLocation) == QLatin1String("DEL"))
            list.RemoveRow(row);
    chart.setBatched(false);
}

// Frees the slotList that `matches` picks and writes their texts back, so they wait to be drawn.
template <typename Matches>
void requeueSlots(Matches matches)
{
    Grid& slotList = VIEW_frmCharting::loaded().OscBtmDgn();
    for (int slot = 1; slot <= VIEW_frmCharting::kSlotCount; ++slot) {
        const QString text = trimBlanks(slotList.CellText(slot, design_columns::kMain));
        if (!matches(text))
            continue;
        // Slot rows count from 1 but the oscillator panes from 0, so row 1 frees pane 0. The text
        // was read beforehand because freeing the slot loses it.
        modOscillators::OSCILLATOR_Delete(static_cast<std::int16_t>(slot - 1));
        slotList.setCellText(slot, design_columns::kMain, text);
    }
}

// Empties each pane that has rows and refills its list in the same order. Unlike requeueSymbolRows
// it clears the whole pane at once, so no indicator is deleted singly and no row changes its
// place.
void requeueAllRows()
{
    VIEW_frmCharting& window = VIEW_frmCharting::loaded();
    for (std::int16_t pane = 0; pane < VIEW_frmCharting::kPriceChartCount; ++pane) {
        Grid& list = window.D(pane);
        if (list.Rows() == 0)
            continue;
        std::vector<KeptRow> kept;
        for (int row = 1; row <= list.Rows(); ++row)
            kept.push_back({list.CellText(row, design_columns::kMain), list.CellItemData(row, design_columns::kColour)});
        cChart_Clear(pane, 0, false);
        list.Clear();
        for (const KeptRow& row : kept)
            appendRow(list, row);
    }
}

} // namespace

void cChart_DisplaySinglePriceChart(const QString& symbol)
{
    // Any answer but Yes returns before the design is touched.
    guarded(kModule, "cChart_DisplaySinglePriceChart", [&] {
        if (CD_frmMsgbox::VD_Msgbox(
                QStringLiteral("This action will over write any chart configuration you currently have. Continue?"),
                CD_frmMsgbox::YesNo, QStringLiteral("Action Confirmation")) != CD_frmMsgbox::Yes)
            return;
        VIEW_frmCharting& window = VIEW_frmCharting::loaded();
        // All five panes are emptied, list and chart both, before the new entry goes into pane 0,
        // so it becomes the only row there.
        for (std::int16_t pane = 0; pane < VIEW_frmCharting::kPriceChartCount; ++pane) {
            window.D(pane).Clear();
            cChart_Clear(pane, 0, false);
        }
        window.Layout(0);
        // No colour index is set: the price line is drawn black.
        window.Design_AddEntry(0, symbol, QStringLiteral("Price"), QString());
        window.ModeSwitch(true);
        callHook(windowHooks().switchView, kChartingView);
    });
}

void REMOVE_ChartData(const QString& symbol, std::int16_t all)
{
    guarded(kModule, "REMOVE_ChartData", [&] {
        // Only -1 selects everything, and symbol is then ignored; any other value, 1 included,
        // takes the path for one symbol.
        if (all == -1) {
            requeueAllRows();
            requeueSlots([](const QString& text) { return text != kEmptySlotText; });
            return;
        }
        // Trimmed once here, since both comparisons below are exact and a stray blank would match
        // nothing.
        const QString wanted = trimBlanks(symbol);
        for (std::int16_t pane = 0; pane < VIEW_frmCharting::kPriceChartCount; ++pane)
            requeueSymbolRows(pane, wanted);
        requeueSlots([&](const QString& text) { return readChartItemText(text).symbol == wanted; });
        // Outside display mode the rows and slots just stay queued in the design.
        if (charting().ChartDisplayMode)
            cChart_Update();
    });
}

void RESIZE_D()
{
    guarded(kModule, "RESIZE_D", [&] {
        VIEW_frmCharting& window = VIEW_frmCharting::loaded();
        for (int pane = 0; pane < VIEW_frmCharting::kPriceChartCount; ++pane) {
            Grid& list = window.D(pane);
            // The fit has to come first, as the subtraction below works on the width it leaves. A
            // fitted width of 200 becomes 136, while one of 50 would give -14 and is held at 0.
            modListView::LISTVIEW_FitFirstColumn(list);
            list.setColumnWidth(design_columns::kMain,
                               std::max(0, list.ColumnWidth(design_columns::kMain) - 2 * kDesignColumnAllowance));
        }
    });
}

bool chartViewShowsAnyItem()
{
    const VIEW_frmCharting& window = VIEW_frmCharting::loaded();
    for (int pane = 0; pane < VIEW_frmCharting::kPriceChartCount; ++pane)
        if (window.D(pane).Rows() > 0)
            return true;
    const Grid& slotList = window.OscBtmDgn();
    // Goes by the rows the slot list really has, so a list without rows counts as showing nothing.
    // A slot counts as filled as soon as its text differs from the empty-slot text.
    for (int slot = 1; slot <= slotList.Rows(); ++slot)
        if (slotList.CellText(slot, design_columns::kMain) != kEmptySlotText)
            return true;
    return false;
}

} // namespace vd::modCharting
