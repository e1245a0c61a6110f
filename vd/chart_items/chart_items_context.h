// The shared state of chart item management: the indicator registry with
// the factories its classes are made by, the date of every X point, the
// oscillator panes in use and the X range
// of the oscillator view (the zoom stacks stay with the panes' view fields
// in the charting context, since freeing a pane resets both). One context, reached through chartItems(), reset as
// a whole by tests.
#pragma once

#include "vd/chart_items/IndicatorRegistry.h"
#include "vd/core/ole_date.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vd {

inline constexpr int kPriceRangeCount = 5;    // price panes 0 to 4; 4 tops the oscillator view
inline constexpr int kOscillatorPaneCount = 4; // oscillator panes 0 to 3
inline constexpr int kOscillatorViewPane = 4;

// The oscillator panes in use. LabelPane is the bottom used pane (0 when
// none), whose X axis carries the oscillator view's date labels.
struct OscillatorPaneState {
    std::array<bool, kOscillatorPaneCount> Used{};
    std::array<QString, kOscillatorPaneCount> Title;
    std::int16_t UsedCount = 0;
    std::int16_t LabelPane = 0;
};

struct ChartItemsContext {
    IndicatorFactories Factories;
    IndicatorRegistry Registry;

    // Date of X point x at index x (0 to ChartPointCount; 0 lies outside the
    // charting period). Days since 30 December 1899; 0 for a point never drawn.
    std::vector<OleDate> ChartPointDates;

    // Pane 4's X range after the last zoom operation on it (both 0 before).
    std::int16_t OscViewXMin = 0;
    std::int16_t OscViewXMax = 0;

    // The pane whose first zoom click waits for its second, -1 for none.
    std::int16_t ZoomPendingPane = -1;

    OscillatorPaneState OscillatorPanes;
    // True while pane 4's design list has rows.
    bool OscViewHasPriceItems = false;

    // Per pane 0 to 4 the text the single-label read-out last showed (a
    // pinned label takes it), and the price pane 0 to 3 the pointer was last over.
    std::array<QString, kPriceRangeCount> ChartReadoutText;
    std::int16_t ChartLastPane = 0;

    void reset() { *this = ChartItemsContext{}; }
};

ChartItemsContext& chartItems();

} // namespace vd
