// The shared state of the chart pane engine: the bookkeeping of the five
// price panes with their zoom stacks, the number of X points of every pane and the label and zoom
// modes of the shell's menus. One context, reached through charting(), reset
// as a whole by tests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vd {

// The counters of one chart group of a pane.
struct ChartGroupCounters {
    std::int16_t SeriesCount = 0;  // data series the group holds (4 per bar or candle item)
    std::int16_t LiveSeries = 0;   // series of line and volume items still on the group
    std::int16_t BarItemCount = 0; // bar or candle items added since the group was freed
    std::int16_t LiveBarItems = 0; // bar or candle items still on the group
    bool operator==(const ChartGroupCounters&) const = default;
};

// One price pane (0 to 3 the price layouts' panes, 4 the oscillator view's
// price pane, whose X range also serves the oscillator panes).
struct ChartPaneRecord {
    std::array<ChartGroupCounters, 2> Groups{};
    std::int16_t FirstPoint = 0; // first X point of the view; 0 until an item is placed
    std::int16_t LastPoint = 0;  // last X point of the view
    std::int32_t HomeMax = 0;    // X range after the last fit to the items: bounds of the range buttons
    std::int32_t HomeMin = 0;

    // Counters of chart group 1 or 2.
    ChartGroupCounters& group(int number) { return Groups.at(static_cast<std::size_t>(number - 1)); }
    const ChartGroupCounters& group(int number) const { return Groups.at(static_cast<std::size_t>(number - 1)); }
};

// One X range of a zoom stack.
struct ZoomStackEntry {
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    bool operator==(const ZoomStackEntry&) const = default;
};

inline constexpr int kChartPaneCount = 5;
// The smallest charting period the settings accept.
inline constexpr std::int32_t kMinChartPointCount = 30;

struct ChartingContext {
    std::array<ChartPaneRecord, kChartPaneCount> ChartPaneState{};
    // X points of every pane: X point 1 the oldest weekday, the last today.
    std::int32_t ChartPointCount = 0;
    // One zoom stack per pane 0 to 4: index 0 a placeholder (0, 0), index 1
    // the pane's base range, the last index the range shown.
    std::array<std::vector<ZoomStackEntry>, kChartPaneCount> ZoomStacks;
    // 0 none, 1 single, 2 multiple, 3 clear persistent.
    std::int16_t ChartLabelMode = 0;
    // 0 none, 1 normal, 2 reverse, 3 clear.
    std::int16_t ChartZoomMode = 0;
    // The charting window's mode: true in display mode, false in design mode.
    bool ChartDisplayMode = false;

    void reset() { *this = ChartingContext{}; }
};

ChartingContext& charting();

// The charting window's layout style 0 to 4, kept with the other views'
// layout styles (the settings save it as DefaultLayout).
std::int16_t& ChartLayoutStyle();

// The state of price pane `pane` (0 to 4); throws std::out_of_range for others.
ChartPaneRecord& paneState(int pane);
// The zoom stack of pane 0 to 4, holding at least its placeholder.
std::vector<ZoomStackEntry>& zoomStack(int pane);

} // namespace vd
