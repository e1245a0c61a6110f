// What the indicator and oscillator classes write their points and labels
// with: each write also keeps the panes' X range, the dates of the X points
// and the counters of bar and candle items.
#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"
#include "vd/charting/chart_numbers.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/core/fatal_error.h"
#include "vd/ui_common/modFonts.h"

namespace vd {

namespace {

constexpr platform::chart::RgbValue kReadoutBackground = platform::chart::rgbValue(229, 229, 229);
constexpr int kReadoutAnchor = 18; // above and to the left of the point
constexpr int kReadoutOffset = 20;
constexpr int kTitleAnchor = 33;
constexpr int kTitleX = 38;
constexpr int kTitleY = 3;

// Point 0 is refused although the table has an index 0, since it lies outside the charting period.
// The table must be sized beforehand: 101 entries accept points 1 to 100.
void storePointDate(std::int16_t point, OleDate date)
{
    auto& dates = chartItems().ChartPointDates;
    if (point < 1 || point >= static_cast<int>(dates.size()))
        VD_FAIL(QStringLiteral("X point %1 lies outside the charting period.").arg(point));
    dates[static_cast<std::size_t>(point)] = date;
}

// The sum is formed in double, so it cannot wrap before toInt16 converts it.
std::int16_t plus(std::int16_t counter, int step) { return toInt16(static_cast<double>(counter) + step); }

} // namespace

void modIndicators::INDICATOR_AddPointToChart(OleDate date, std::int16_t pane, std::int16_t group,
                                              std::int16_t series, std::int16_t point, double value)
{
    guarded("modIndicators", "INDICATOR_AddPointToChart", [&] {
        priceChart(pane).group(group).setY(series, point, value);
        ChartPaneRecord& state = paneState(pane);
        // LastPoint only grows here: point 40 followed by point 25 leaves it at 40.
        if (point > state.LastPoint)
            state.LastPoint = point;
        // All panes share one table of dates, so a later write for the same point replaces the
        // earlier date.
        storePointDate(point, date);
    });
}

void modIndicators::INDICATOR_AddChartLabel(std::int16_t pane, std::int16_t group, std::int16_t series,
                                            const QString& text, const QString& name)
{
    guarded("modIndicators", "INDICATOR_AddChartLabel",
            [&] { addReadoutLabel(priceChart(pane), group, series, text, name); });
}

// Makes a read-out label for either kind of chart. It starts hidden at point 1 of its series, so
// whatever uses it has to attach it to the wanted point and show it.
void modIndicators::addReadoutLabel(platform::chart::ChartModel& chart, int group, int series, const QString& text,
                                    const QString& name)
{
    platform::chart::ChartLabel& label = chart.labels().Add();
    // Batching is on while the properties are set and goes off once the label is complete.
    label.setIsBatched(true);
    label.setText(text);
    label.setName(name);
    label.setBackgroundColor(kReadoutBackground);
    label.setAttachMethod(platform::chart::AttachMethod::DataPoint);
    label.setAttachSeries(series);
    label.setAttachPoint(1);
    label.setAttachChartGroup(group);
    label.setAnchor(kReadoutAnchor);
    label.setOffset(kReadoutOffset);
    label.setIsConnected(true);
    label.setBorderType(platform::chart::BorderType::Plain);
    label.setBorderWidth(1);
    label.setIsBatched(false);
    label.setIsShowing(false);
}

void modIndicators::INDICATOR_AddLogicalSeries(std::int16_t pane, std::int16_t group)
{
    guarded("modIndicators", "INDICATOR_AddLogicalSeries", [&] {
        ChartGroupCounters& counters = paneState(pane).group(group);
        // Both counters rise together, but INDICATOR_Delete lowers only LiveBarItems, so
        // BarItemCount goes on numbering items past deleted ones.
        counters.BarItemCount = plus(counters.BarItemCount, 1);
        counters.LiveBarItems = plus(counters.LiveBarItems, 1);
        // One bar item takes four series: in a group that holds one such item the count goes from
        // 4 to 8, and the new item owns series 5 to 8.
        counters.SeriesCount = plus(counters.SeriesCount, 4);
        auto& chartGroup = priceChart(pane).group(group);
        chartGroup.setSeriesCount(chartGroup.seriesCount() + 4);
        chartGroup.setPointCount(counters.BarItemCount, charting().ChartPointCount);
        // Item k draws with style 4k - 3, where the item colours its own style
        // and recolouring looks: the group keeps four styles per item.
        while (chartGroup.styleCount() < 4 * counters.BarItemCount)
            chartGroup.addStyle();
    });
}

void modOscillators::OSCILLATOR_AddPointToChart(OleDate date, std::int16_t pane, std::int16_t series,
                                                std::int16_t point, double value, std::int16_t group)
{
    guarded("modOscillators", "OSCILLATOR_AddPointToChart", [&] {
        oscillatorChart(pane).group(group).setY(series, point, value);
        // The range is kept in pane 4's record, not in one per oscillator pane, because all
        // oscillators share the X range of that view.
        ChartPaneRecord& view = paneState(kOscillatorViewPane);
        // Points start at 1, so a FirstPoint of 0 means none has been written. Points 30, 12 and
        // 50 take it to 30 and then 12, while LastPoint ends at 50.
        if (view.FirstPoint == 0 || point < view.FirstPoint)
            view.FirstPoint = point;
        if (point > view.LastPoint)
            view.LastPoint = point;
        storePointDate(point, date);
    });
}

void modOscillators::OSCILLATOR_LabelChart(std::int16_t pane, const QString& title)
{
    guarded("modOscillators", "OSCILLATOR_LabelChart", [&] {
        platform::chart::ChartLabel& label = oscillatorChart(pane).labels().Add();
        label.setIsBatched(true);
        label.setText(title);
        // The title is tied to a fixed coordinate instead of a data point, so it does not move
        // with the series, and unlike a read-out it is shown at once.
        label.setAttachMethod(platform::chart::AttachMethod::Coordinates);
        label.setAnchor(kTitleAnchor);
        label.setAttachCoord(kTitleX, kTitleY);
        label.setFont(modFonts::Font_Arial8());
        label.setIsBatched(false);
        label.setIsShowing(true);
    });
}

} // namespace vd
