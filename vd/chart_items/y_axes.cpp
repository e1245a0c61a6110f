// The Y axes of the price panes (group 1 on Y, group 2 on Y2) and the
// lining-up of the oscillator view's Y axes.
#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/core/decimal.h"
#include "vd/core/fatal_error.h"

#include <algorithm>

namespace vd {

namespace {

using platform::chart::ChartAxis;
using platform::chart::ChartModel;
namespace ChartType = platform::chart::ChartType;

constexpr double kUpperFactor = 1.05;
constexpr double kLowerFactor = 0.95;
constexpr double kVolumeFactor = 10;
constexpr int kTickIntervals = 10;
constexpr int kDecimalPlaces = 2;
constexpr int kNarrowRightMargin = 15;
constexpr int kWideRightMargin = 30;
constexpr int kOscillatorLeftMargin = 35;

bool isPriceType(int type)
{
    return type == ChartType::Line || type == ChartType::HiLoOpenClose || type == ChartType::Candle;
}

bool hasData(const ChartAxis& axis)
{
    return axis.dataMax() != platform::chart::kNoData && axis.dataMin() != platform::chart::kNoData;
}

// A tenth of the axis range, in decimal arithmetic, to 2 places (halves to even).
double tickSpacing(const ChartAxis& axis)
{
    const Decimal range = Decimal::fromDouble(axis.max() - axis.min());
    return (range / Decimal::fromInt64(kTickIntervals)).rounded(kDecimalPlaces).toDouble();
}

void setSpacing(ChartAxis& axis, double tick)
{
    axis.setTickSpacing(tick);
    axis.setLabelSpacing(2 * tick);
}

// A line, bar or candle group: fitted to its data (bounds as 4-byte floats)
// and given its spacing. False when the axis holds no data.
bool fitPriceAxis(ChartAxis& axis, bool rescale, bool shown)
{
    if (!hasData(axis))
        return false;
    if (rescale) {
        const float upper = static_cast<float>(axis.dataMax() * kUpperFactor);
        const float lower = static_cast<float>(axis.dataMin() * kLowerFactor);
        axis.setMin(lower);
        axis.setMax(upper);
    }
    axis.setCodeSetting(4, 0);
    axis.setDecimalPlaces(kDecimalPlaces);
    setSpacing(axis, tickSpacing(axis));
    axis.setShowing(shown);
    return true;
}

// Volume bars: the tallest bar reaches a tenth of the plot height. Without
// data the Max stays as it is.
void fitVolumeAxis(ChartAxis& axis, bool rescale)
{
    if (rescale && axis.dataMax() != platform::chart::kNoData)
        axis.setMax(axis.dataMax() * kVolumeFactor);
    axis.setShowing(false);
}

// Y widened to Y2's fitted range as well, so that one scale shows both
// groups (a second symbol ten times dearer stays inside the pane).
void coverBothGroups(ChartAxis& y, const ChartAxis& y2)
{
    y.setMin(std::min(y.min(), y2.min()));
    y.setMax(std::max(y.max(), y2.max()));
}

// Y takes Y2's range, written in the order that keeps Min below Max.
void takeY2Range(ChartModel& chart)
{
    ChartAxis& y = chart.yAxis();
    const ChartAxis& y2 = chart.y2Axis();
    if (y2.min() >= y.max()) {
        y.setMax(y2.max());
        y.setMin(y2.min());
    } else {
        y.setMin(y2.min());
        y.setMax(y2.max());
    }
}

} // namespace

void modIndicators::INDICATOR_FixYAxes(std::int16_t pane, bool rescale)
{
    guarded("modIndicators", "INDICATOR_FixYAxes", [&] {
        ChartModel& chart = priceChart(pane);
        const int type1 = chart.group(1).chartType();
        const int type2 = chart.group(2).chartType();
        bool everyPriceAxisHasData = true;
        for (int group = 1; group <= 2; ++group) {
            ChartAxis& axis = chart.axis(group + 1);
            const int type = chart.group(group).chartType();
            // A price group without data is passed over; the other group is still fitted.
            if (isPriceType(type))
                everyPriceAxisHasData &= fitPriceAxis(axis, rescale, group == 1);
            else if (type == ChartType::Bar)
                fitVolumeAxis(axis, rescale);
        }
        const bool noVolumeOrFree =
            type1 != ChartType::Bar && type2 != ChartType::Bar && type1 != ChartType::Free && type2 != ChartType::Free;
        if (noVolumeOrFree && everyPriceAxisHasData) {
            // Two price groups on one scale: a refitted range covers both
            // groups' data, then Y2 takes Y's range and spacing.
            ChartAxis& y = chart.yAxis();
            ChartAxis& y2 = chart.y2Axis();
            if (rescale)
                coverBothGroups(y, y2);
            y2.setMax(y.max());
            y2.setMin(y.min());
            setSpacing(y, tickSpacing(y));
            setSpacing(y2, y.tickSpacing());
        }
        const ChartGroupCounters& first = paneState(pane).group(1);
        if (first.LiveSeries == 0 && first.LiveBarItems == 0) {
            takeY2Range(chart);
            chart.y2Axis().setShowing(false);
            chart.yAxis().setShowing(true);
        } else if (type1 == ChartType::Bar && type2 != ChartType::Free) {
            chart.y2Axis().setShowing(true);
            chart.setPlotAreaRight(kWideRightMargin);
        } else {
            chart.setPlotAreaRight(kNarrowRightMargin);
        }
    });
}

void modOscillators::OSCILLATOR_FixYAxis()
{
    guarded("modOscillators", "OSCILLATOR_FixYAxis", [] {
        priceChart(kOscillatorViewPane).setPlotAreaLeft(kOscillatorLeftMargin);
        const ChartItemsContext& items = chartItems();
        for (int pane = 0; pane < kOscillatorPaneCount; ++pane) {
            ChartModel& chart = oscillatorChart(pane);
            chart.setPlotAreaLeft(kOscillatorLeftMargin);
            if (items.OscViewXMin != items.OscViewXMax) {
                chart.xAxis().setDataMin(items.OscViewXMin);
                chart.xAxis().setDataMax(items.OscViewXMax);
            }
        }
    });
}

} // namespace vd
