// The loaded charting window as the chart machinery sees it: the price panes
// C(0) to C(4) (4 tops the oscillator view), the oscillator panes cOsc(0) to
// cOsc(3), the pane frames picC(0) to picC(3) and the oscillator view's
// container picOscView, each price pane's four button panels with their
// sixteen label buttons, the design lists D(0) to D(4) and the oscillator
// slot list OscBtmDgn.
//
// The chart items, indicators and oscillators draw through this surface; the
// charting window implements it, and the hook loadedChartSurface (installed
// by the window and by the shell) answers it.
#pragma once

namespace platform::chart {
class ChartControl;
class ChartModel;
}
namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

// Columns of the design lists and the slot list.
namespace design_columns {
inline constexpr int kMain = 1;     // ChartItemText
inline constexpr int kLocation = 2; // SeriesList once drawn (hidden)
inline constexpr int kColour = 3;   // ChartColourIndex as the cell's item data
inline constexpr int kAdded = 2;    // slot list: "Added" once drawn (hidden)
} // namespace design_columns

class ChartSurface {
public:
    static constexpr int kPriceChartCount = 5;
    static constexpr int kOscillatorChartCount = 4;
    static constexpr int kSlotCount = 4;

    virtual platform::chart::ChartControl& C(int pane) const = 0;
    virtual platform::chart::ChartControl& cOsc(int pane) const = 0;
    virtual platform::ui::ClickableLabel& picC(int pane) const = 0;
    virtual platform::ui::ClickableLabel& picOscView() const = 0;
    virtual platform::ui::ClickableLabel& picCControlLeft(int pane) const = 0;
    virtual platform::ui::ClickableLabel& picCControlRight(int pane) const = 0;
    virtual platform::ui::ClickableLabel& picCYAxisMaxCtrl(int pane) const = 0;
    virtual platform::ui::ClickableLabel& picCYAxisMinCtrl(int pane) const = 0;
    // Button with action code 1 to 16 of pane 0 to 4.
    virtual platform::ui::ClickableLabel& paneButton(int pane, int code) const = 0;
    virtual platform::grid::Grid& D(int pane) const = 0;
    virtual platform::grid::Grid& OscBtmDgn() const = 0;
    // Shows or hides the four button panels of pane 0 to 4.
    virtual void showButtonPanels(int pane, bool shown) const = 0;

protected:
    ~ChartSurface() = default;
};

// The charting window, loaded; a fatal error when no window is installed.
ChartSurface& loadedChartSurface();

// The chart of price pane C(pane) (0 to 4) and of oscillator pane cOsc(pane)
// (0 to 3); the first touch loads the window.
platform::chart::ChartModel& priceChart(int pane);
platform::chart::ChartModel& oscillatorChart(int pane);

} // namespace vd
