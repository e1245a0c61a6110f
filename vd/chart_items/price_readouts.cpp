// The read-outs of the four price panes of the price layouts: the label
// nearest the pointer (label mode 1), every item's value at the pointer's X
// point under a vertical marker (mode 2), or none (mode 0).
#include "platform/chart/chart_model.h"
#include "platform/ui/twips.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/readout_labels.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/core/fatal_error.h"

#include <cmath>

namespace vd::modIndicators {

namespace {

using platform::chart::ChartLabel;
using platform::chart::ChartModel;
using namespace readouts;

int toPixels(double twips) { return static_cast<int>(platform::ui::roundHalfEven(twips / platform::ui::kTwipsPerPixel)); }

// These types use four series for each item, so their labels are matched by item number rather
// than by series number.
bool isBarOrCandle(int chartType) { return chartType == 7 || chartType == 8; }

// The item nearest the pointer, within reach, that has a read-out label.
struct Nearest {
    int distance = 99999;
    // Series and group stay 0 when nothing is found; singleLabel tests both before it treats a
    // label as the best one.
    int series = 0;
    int group = 0;
    int point = 0;
    bool bar = false;
};

// The label number a picked series matches: the series itself, or for a bar
// or candle group the item (s - 1) / 4 + 1, a whole number only for the
// first series of an item.
double labelSeriesOf(int series, bool bar) { return bar ? (series - 1) / 4.0 + 1 : series; }

// Asks each of the two chart groups for its nearest point and keeps the closer one that a label
// belongs to. The comparison is strict, so at equal distance group 1 wins.
Nearest nearestItem(ChartModel& chart, int xPix, int yPix)
{
    Nearest best;
    auto& labels = chart.labels();
    for (int group = 1; group <= 2; ++group) {
        if (chart.group(group).seriesCount() == 0)
            continue;
        const platform::chart::PointPick pick = chart.pickNearestPoint(group, xPix, yPix);
        // A pick beyond reach or outside the plot area counts as no pick for this group.
        if (pick.distance > kPickReach || pick.region != platform::chart::Region::PlotArea)
            continue;
        const int type = chart.group(group).chartType();
        if (type != 1 && type != 2 && !isBarOrCandle(type))
            continue;
        const bool bar = isBarOrCandle(type);
        for (int k = 1; k <= labels.Count(); ++k) {
            const ChartLabel& label = labels.Item(k);
            const auto& at = label.AttachDataIndex();
            // For bars and candles, picked series 5 gives (5 - 1) / 4 + 1 = 2 and matches label
            // series 2, while series 6 gives 2.25 and matches none. The comparison must therefore
            // stay in doubles; whole-number division would let all four series match.
            if (at.Series == labelSeriesOf(pick.series, bar) && pick.distance < best.distance &&
                at.ChartGroup == group && label.Name() != kPinnedName)
                best = {pick.distance, pick.series, group, pick.point, bar};
        }
    }
    return best;
}

// Finds the nearest item first, then goes through all labels once more, since the others must also
// be hidden or kept showing.
void singleLabel(std::int16_t pane, ChartModel& chart, int xPix, int yPix)
{
    chart.xMarker().setShowing(false);
    const Nearest best = nearestItem(chart, xPix, yPix);
    auto& labels = chart.labels();
    QString readout;
    for (int k = 1; k <= labels.Count(); ++k) {
        ChartLabel& label = labels.Item(k);
        const auto& at = label.AttachDataIndex();
        const bool found = best.series != 0 && best.group != 0;
        const bool isBest = found && at.Series == labelSeriesOf(best.series, best.bar) &&
                            at.ChartGroup == best.group && label.Name() != kPinnedName;
        if (!isBest) {
            // Only labels with the read-out border are hidden; those with another border stay
            // visible.
            label.setIsShowing(label.Border().Type != kReadoutBorder);
            continue;
        }
        const std::optional<QString> text = valueText(chart, label, best.point);
        // Without a value at this point the label keeps its text, place and visibility.
        if (!text)
            continue;
        label.setText(*text);
        // The pane's stored text is the unwrapped one; the wrapped form goes only to the header.
        chartItems().ChartReadoutText.at(static_cast<std::size_t>(pane)) = *text;
        readout = wrapped(*text);
        label.setAttachPoint(best.point);
        label.setIsShowing(true);
    }
    chart.setHeaderText(best.point != 0 ? headerText(readout, best.point) : QString());
}

// Either count is enough, as a group may hold line series, bar items or both.
bool holdsItems(std::int16_t pane)
{
    const ChartPaneRecord& state = paneState(pane);
    for (int group = 1; group <= 2; ++group)
        if (state.group(group).SeriesCount != 0 || state.group(group).BarItemCount != 0)
            return true;
    return false;
}

void multipleLabels(std::int16_t pane, ChartModel& chart, int xPix, int yPix)
{
    if (!holdsItems(pane)) {
        chart.xMarker().setShowing(false);
        chart.setHeaderText(QString());
        return;
    }
    double x = chart.pixelToData(1, xPix, yPix).x;
    // A pointer beside the plot reads the nearest end of the axis. With a maximum of 250, 251.3
    // becomes 250; inside the range the fraction is dropped, so 12.9 reads point 12.
    x = std::clamp(x, chart.xAxis().min(), chart.xAxis().max());
    const int point = static_cast<int>(std::trunc(x));
    auto& marker = chart.xMarker();
    marker.setLinePattern(7);
    marker.setAttachMethod(2);
    marker.setValue(point);
    marker.setShowing(true);
    chart.setHeaderText(headerText(multipleLabelPass(chart, point), point));
}

void noLabels(ChartModel& chart)
{
    // While the first click of a zoom waits, its marker stays.
    if (charting().ChartZoomMode != 1) {
        hideReadoutLabels(chart);
        chart.xMarker().setShowing(false);
    }
    // The header is cleared even while a zoom click waits; only the labels and the marker are
    // spared.
    chart.setHeaderText(QString());
}

} // namespace

// Notes a change of pane, then hands the pointer position to the routine for the current label
// mode, with the chart batched around that one call.
void INDICATOR_MouseMove(std::int16_t pane, std::int16_t button, std::int16_t /*shift*/, double x, double y)
{
    guarded("modIndicators", "INDICATOR_MouseMove", [&] {
        const int xPix = toPixels(x);
        const int yPix = toPixels(y);
        // Stands before the button test, so moving into another pane with a button held still
        // counts as a switch. The new pane is stored before INDICATOR_SwitchedCharts runs, which
        // therefore sees it as the last pane.
        if (pane != chartItems().ChartLastPane) {
            chartItems().ChartLastPane = pane;
            INDICATOR_SwitchedCharts(pane);
        }
        if (button != 0)
            return;
        const std::int16_t mode = charting().ChartLabelMode;
        // Leaves before batching starts, so an unknown mode changes nothing on the chart.
        if (mode != 0 && mode != 1 && mode != 2)
            return;
        ChartModel& chart = priceChart(pane);
        chart.setBatched(true);
        if (mode == 1)
            singleLabel(pane, chart, xPix, yPix);
        else if (mode == 2)
            multipleLabels(pane, chart, xPix, yPix);
        else
            noLabels(chart);
        chart.setBatched(false);
    });
}

} // namespace vd::modIndicators
