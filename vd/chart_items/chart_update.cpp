// The drawing of pending chart items and the deleting of drawn ones: every
// design row and oscillator slot not drawn yet goes to its class through the
// dispatchers; a failed row is reported and taken back; then the axes, date
// labels and the oscillator layout are fitted.
#include "vd/chart_items/chart_update.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/nested_loops.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/draw_outcome.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/chart_numbers.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmProcessing.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

namespace vd {

namespace {

using platform::grid::Grid;
namespace columns = design_columns;

void passMessageLoop() { platform::ui::passEventsDuringWork(); }

// Design rows of `list` not drawn yet.
int pendingRows(const Grid& list)
{
    // A row is pending while its location cell is empty; drawPane fills that cell with the item's
    // result once it is drawn.
    int pending = 0;
    for (int row = 1; row <= list.Rows(); ++row)
        pending += list.CellText(row, columns::kLocation).isEmpty() ? 1 : 0;
    return pending;
}

// The X axis Min and Max of a pane as whole X points.
std::int16_t axisPoint(double value) { return toInt16(value); }

// Rebuilds the date labels from the Min and Max the X axis has now, so any change to that range
// has to come first.
void relabelPane(std::int16_t pane)
{
    const auto& axis = priceChart(pane).xAxis();
    modIndicators::INDICATOR_FixXLabels(axisPoint(axis.min()), axisPoint(axis.max()), pane);
}

// Shows the processing window for the lifetime of the object. The destructor unloads it however
// the block is left, so the object's scope decides when the window goes; copying is barred because
// a second destructor would unload it again.
class ProgressWindow {
public:
    explicit ProgressWindow(int total) : m_total(total)
    {
        CD_frmProcessing::instance().Show();
        passMessageLoop();
        CD_frmProcessing::instance().StatusPercent(0, toInt16(total));
    }
    ~ProgressWindow() { CD_frmProcessing::instance().Unload(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Counts before it reports: with a total of 3, three calls send 1, 2 and 3.
    void step() { CD_frmProcessing::instance().StatusPercent(toInt16(++m_done), toInt16(m_total)); }

private:
    int m_total;
    int m_done = 0;
};

// Draws the pending rows of one price pane.
void drawPane(std::int16_t pane, ProgressWindow& progress)
{
    const ChartSurface& window = loadedChartSurface();
    Grid& list = window.D(pane);
    // With no rows there is nothing to draw or label, so the pane is cleared and all the axis work
    // below is skipped.
    if (list.Rows() == 0) {
        modCharting::cChart_Clear(pane, 0, false);
        return;
    }
    // allNew stays true only if no row had been drawn before this run; added turns true once a row
    // succeeds. Together they choose the X axis work after the loop.
    bool allNew = true;
    bool added = false;
    int removed = 0;
    // The count is taken before the loop because failed rows are removed on the way. j walks the
    // old positions and removed corrects them: if the second of three rows fails, j = 3 reads row
    // 2, where the third item now stands.
    const int rowCount = list.Rows();
    for (int j = 1; j <= rowCount; ++j) {
        const int row = j - removed; // the row's position now
        if (!list.CellText(row, columns::kLocation).isEmpty()) {
            allNew = false;
            continue;
        }
        const QString itemText = list.CellText(row, columns::kMain);
        const ChartItemParts parts = readChartItemText(itemText);
        passMessageLoop();
        const auto colour = static_cast<std::int16_t>(list.CellItemData(row, columns::kColour));
        // Answers the item's SeriesList when it was drawn, or a failure token or empty text, which
        // drawOutcome tells apart.
        const QString result = modIndicators::INDICATOR_Add(pane, parts.symbol, parts.shortName, parts.options, colour);
        progress.step();
        const DrawOutcome outcome = drawOutcome(result, itemText);
        if (outcome.success) {
            // Storing the result does two jobs: the filled cell keeps the row from being drawn
            // again, and the text records the group and series the item lives in.
            list.setCellText(row, columns::kLocation, result);
            added = true;
        } else {
            // Messages are only collected here; cChart_Update displays them after both updates.
            // The row is removed so that the next update does not try it again.
            CD_frmExceptionHandler::EXCEPTION_Add(outcome.message);
            list.RemoveRow(row);
            ++removed;
        }
        passMessageLoop();
    }
    // A pane without earlier items gets its X axis fixed before the labels, which are made from
    // that axis. If items were already drawn, the X axis is left as it is and only the labels are
    // renewed, and that only when something was added.
    if (allNew) {
        modIndicators::INDICATOR_FixXAxis(pane);
        relabelPane(pane);
    } else if (added) {
        relabelPane(pane);
    }
    passMessageLoop();
    // Failures may have emptied the list, and then there is nothing to fit the Y axes to.
    if (list.Rows() > 0)
        modIndicators::INDICATOR_FixYAxes(pane, true);
}

// Puts all five price panes into batched, hidden drawing, or back. A call with true needs a later
// call with false, or the panes stay hidden.
void setPanesDrawing(bool drawing)
{
    const ChartSurface& window = loadedChartSurface();
    for (int pane = 0; pane < kPriceRangeCount; ++pane) {
        auto& control = window.C(pane);
        control.model().setBatched(drawing);
        control.setVisible(!drawing);
    }
}

// Marks slot `pane` + 1 drawn and its pane used.
void markSlotUsed(int pane)
{
    OscillatorPaneState& panes = chartItems().OscillatorPanes;
    // Keeps the highest pane drawn so far, whatever the order: with LabelPane 1, pane 2 raises it
    // to 2 (1 < 3), and a later pane 0 leaves it there (2 is not below 1).
    if (panes.LabelPane < pane + 1)
        panes.LabelPane = static_cast<std::int16_t>(pane);
    // UsedCount rises without a look at Used, so this must run once per drawn slot. The caller
    // ensures it by skipping slots whose Added cell is filled.
    panes.Used.at(static_cast<std::size_t>(pane)) = true;
    panes.UsedCount = toInt16(panes.UsedCount + 1);
}

void placeOscillatorRangePanels()
{
    const ChartSurface& window = loadedChartSurface();
    const QWidget& view = window.picOscView();
    QWidget& left = window.picCControlLeft(kOscillatorViewPane);
    QWidget& right = window.picCControlRight(kOscillatorViewPane);
    // Sets the panels in the bottom corners: in a view 400 high, a panel 30 high gets its top at
    // 370.
    left.move(0, view.height() - left.height());
    right.move(view.width() - right.width(), view.height() - right.height());
    const ChartItemsContext& items = chartItems();
    // Decides pane 4's panels anew, since INDICATOR_UpdateCharts looked only at its price rows.
    // Oscillators alone are enough to show them, so UsedCount must be up to date by now.
    window.showButtonPanels(kOscillatorViewPane, items.OscillatorPanes.UsedCount != 0 || items.OscViewHasPriceItems);
}

} // namespace

void modCharting::cChart_Update()
{
    // Price items go first because the oscillator update reads OscViewHasPriceItems, which the
    // price update sets. The display comes last so that the messages of both appear together.
    guarded("modCharting", "cChart_Update", [] {
        modIndicators::INDICATOR_UpdateCharts();
        modOscillators::OSCILLATOR_UpdateCharts();
        CD_frmExceptionHandler::EXCEPTION_Display();
    });
}

void modIndicators::INDICATOR_UpdateCharts()
{
    guarded("modIndicators", "INDICATOR_UpdateCharts", [] {
        const ChartSurface& window = loadedChartSurface();
        // Counting ahead gives the progress window its total and lets an update with nothing new
        // return without hiding the panes.
        int pending = 0;
        for (int pane = 0; pane < kPriceRangeCount; ++pane) {
            const Grid& list = window.D(pane);
            window.showButtonPanels(pane, list.Rows() > 0);
            pending += pendingRows(list);
        }
        // Set before the early return, because the oscillator update that follows reads it even
        // when no price row is pending.
        chartItems().OscViewHasPriceItems = window.D(kOscillatorViewPane).Rows() > 0;
        if (pending == 0)
            return;
        setPanesDrawing(true);
        {
            // The inner block unloads the progress window before the panes are shown again.
            ProgressWindow progress(pending);
            for (int pane = 0; pane < kPriceRangeCount; ++pane)
                drawPane(static_cast<std::int16_t>(pane), progress);
        }
        setPanesDrawing(false);
        // The panels were shown for lists that had rows at the start; a list emptied by failed
        // rows has to lose them again.
        for (int pane = 0; pane < kPriceRangeCount; ++pane) {
            if (window.D(pane).Rows() == 0)
                window.showButtonPanels(pane, false);
        }
    });
}

void modOscillators::OSCILLATOR_UpdateCharts()
{
    guarded("modOscillators", "OSCILLATOR_UpdateCharts", [] {
        const ChartSurface& window = loadedChartSurface();
        for (int pane = 0; pane < kOscillatorPaneCount; ++pane) {
            window.cOsc(pane).model().setBatched(true);
            window.cOsc(pane).setVisible(false);
        }
        Grid& slotList = window.OscBtmDgn();
        const int slotCount = slotList.Rows();
        {
            ProgressWindow progress(slotCount);
            for (int s = 1; s <= slotCount; ++s) {
                const QString itemText = slotList.CellText(s, columns::kMain);
                // Only a slot that holds an item and has no result yet is drawn; empty and already
                // drawn slots are passed over.
                if (itemText == kEmptySlotText || !slotList.CellText(s, columns::kAdded).isEmpty())
                    continue;
                const ChartItemParts parts = readChartItemText(itemText);
                passMessageLoop();
                // Slots count from 1 and panes from 0, so slot 1 draws in pane 0.
                const auto pane = static_cast<std::int16_t>(s - 1);
                const QString result = OSCILLATOR_Add(pane, parts.symbol, parts.shortName, parts.options);
                progress.step();
                const DrawOutcome outcome = drawOutcome(result, itemText);
                if (outcome.success) {
                    slotList.setCellText(s, columns::kAdded, result);
                    markSlotUsed(pane);
                } else {
                    // A slot's row is its pane, so a failed slot is set back to the empty text
                    // rather than removed; removing it would shift the later slots to other panes.
                    CD_frmExceptionHandler::EXCEPTION_Add(outcome.message);
                    slotList.setCellText(s, columns::kMain, kEmptySlotText);
                    slotList.setCellText(s, columns::kAdded, QString());
                }
                passMessageLoop();
            }
        }
        for (int pane = 0; pane < kOscillatorPaneCount; ++pane) {
            window.cOsc(pane).model().setBatched(false);
            window.cOsc(pane).setVisible(true);
        }
        if (window.D(kOscillatorViewPane).Rows() > 0)
            relabelPane(kOscillatorViewPane);
        OSCILLATOR_ModifyControls();
        OSCILLATOR_FixInteriors();
        placeOscillatorRangePanels();
        // Every oscillator pane gets the whole charting period as its data range, whichever points
        // its item drew, so the panes stacked in the view share one X extent.
        for (int pane = 0; pane < kOscillatorPaneCount; ++pane) {
            auto& axis = window.cOsc(pane).model().xAxis();
            axis.setDataMin(1);
            axis.setDataMax(charting().ChartPointCount);
        }
    });
}

void modIndicators::INDICATOR_Delete(const QString& shortName, std::int16_t pane, const QString& seriesList)
{
    guarded("modIndicators", "INDICATOR_Delete", [&] {
        // An empty list means the item has no series on the chart, so neither the chart nor the
        // counters change.
        if (seriesList.isEmpty())
            return;
        // The first number is the chart group and the rest are series: "2-3-4" stands for series 3
        // and 4 of group 2.
        const std::vector<int> numbers = readSeriesList(seriesList);
        const auto group = static_cast<std::int16_t>(numbers.at(0));
        auto& chartGroup = priceChart(pane).group(group);
        ChartPaneRecord& state = paneState(pane);
        ChartGroupCounters& counters = state.group(group);
        std::int16_t live = 0;
        if (shortName == QLatin1String("HiLoOpenClose")) {
            // The list names the item's close series, the last of its four.
            const int close = numbers.at(1);
            // A close series of 8 hides series 5 to 8. Series are hidden, not taken out, so the
            // numbers kept in other items' lists still point at the right series.
            for (int series = close - 3; series <= close; ++series)
                chartGroup.setDisplayState(series, platform::chart::DisplayState::Hidden);
            // The four series count as one bar item, matching the single step
            // INDICATOR_AddLogicalSeries adds.
            counters.LiveBarItems = toInt16(counters.LiveBarItems - 1);
            live = counters.LiveBarItems;
        } else {
            for (std::size_t i = 1; i < numbers.size(); ++i) {
                chartGroup.setDisplayState(numbers[i], platform::chart::DisplayState::Hidden);
                counters.LiveSeries = toInt16(counters.LiveSeries - 1);
            }
            live = counters.LiveSeries;
        }
        // Once the last live item of the kind is gone, the hidden series are cleared away. For
        // group 1 the state of group 2 decides how much: with no live lines or bar items there,
        // the clear is called for the pane with 0, otherwise for group 1 alone.
        if (live == 0) {
            if (group == 1) {
                const ChartGroupCounters& other = state.group(2);
                if (other.LiveSeries == 0 && other.LiveBarItems == 0)
                    modCharting::cChart_Clear(pane, 0, false);
                else
                    modCharting::cChart_Clear(pane, 1, true);
            } else {
                modCharting::cChart_Clear(pane, 2, false);
            }
        }
        // The Y axes are fitted again only while the pane's design list still has rows.
        if (loadedChartSurface().D(pane).Rows() > 0)
            INDICATOR_FixYAxes(pane, true);
    });
}

void modOscillators::OSCILLATOR_Delete(std::int16_t pane)
{
    guarded("modOscillators", "OSCILLATOR_Delete", [&] {
        Grid& slotList = loadedChartSurface().OscBtmDgn();
        const int row = pane + 1;
        OscillatorPaneState& panes = chartItems().OscillatorPanes;
        // Has to come before the cells are emptied: the Added text is the only sign that the slot
        // was drawn and counted in UsedCount.
        if (!slotList.CellText(row, columns::kAdded).isEmpty())
            panes.UsedCount = toInt16(panes.UsedCount - 1);
        slotList.setCellText(row, columns::kMain, kEmptySlotText);
        slotList.setCellText(row, columns::kAdded, QString());
        // A pane holds one oscillator, so its series, labels and styles are removed outright
        // instead of being hidden as in a price pane.
        auto& chart = oscillatorChart(pane);
        chart.group(1).setSeriesCount(0);
        chart.group(2).setSeriesCount(0);
        chart.labels().RemoveAll();
        chart.group(1).removeAllStyles();
        chart.group(2).removeAllStyles();
        panes.Used.at(static_cast<std::size_t>(pane)) = false;
        panes.Title.at(static_cast<std::size_t>(pane)).clear();
        // Searches upwards from the bottom pane for the next one in use. With panes 0 and 2 used,
        // deleting 2 gives 0; with none left the 0 set here stands.
        panes.LabelPane = 0;
        for (int i = kOscillatorPaneCount - 1; i >= 0; --i) {
            if (panes.Used.at(static_cast<std::size_t>(i))) {
                panes.LabelPane = static_cast<std::int16_t>(i);
                break;
            }
        }
    });
}

} // namespace vd
