// The charting window (main view 2) with the elements the chart machinery
// works on: the price panes C(0) to C(4) (4 tops the oscillator view), the
// oscillator panes cOsc(0) to cOsc(3), the pane frames picC(0) to picC(3)
// and the oscillator view's container picOscView, each price pane's four
// button panels with their sixteen label buttons, the design lists D(0) to
// D(4) and the oscillator slot list OscBtmDgn.
//
// The elements are made with the window and named, not placed; the window's
// layouts place them. Loading the window fixes ChartPointCount.
#pragma once

#include "platform/ui/form.h"

#include <array>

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

// The sixteen buttons of a price pane, by action code 1 to 16: codes 1 to 6
// on the left range panel, 7 to 12 on the right one, 13 and 14 on the Y-axis
// Max panel, 15 and 16 on the Y-axis Min panel.
namespace pane_buttons {
inline constexpr int kCount = 16;
// The button's control name for action code 1 to 16 ("lblLeftPlus" for 1).
const char* buttonName(int code);
} // namespace pane_buttons

// Columns of the design lists and the slot list.
namespace design_columns {
inline constexpr int kMain = 1;     // ChartItemText
inline constexpr int kLocation = 2; // SeriesList once drawn (hidden)
inline constexpr int kColour = 3;   // ChartColourIndex as the cell's item data
inline constexpr int kAdded = 2;    // slot list: "Added" once drawn (hidden)
} // namespace design_columns

// Text format of a slot row: single line with word ellipsis.
inline constexpr int kSlotTextFormat = 0x40020;
// Icon of an empty slot in the colour image list.
inline constexpr int kEmptySlotIcon = 1;

class VIEW_frmCharting : public platform::ui::Form {
    Q_OBJECT
public:
    static constexpr int kPriceChartCount = 5;
    static constexpr int kOscillatorChartCount = 4;
    static constexpr int kSlotCount = 4;

    VIEW_frmCharting();
    ~VIEW_frmCharting() override;

    // The program's charting window, made on first use (not loaded).
    static VIEW_frmCharting& instance();
    // The window, loaded.
    static VIEW_frmCharting& loaded();

    platform::chart::ChartControl& C(int pane) const { return *m_C.at(static_cast<std::size_t>(pane)); }
    platform::chart::ChartControl& cOsc(int pane) const { return *m_cOsc.at(static_cast<std::size_t>(pane)); }
    platform::ui::ClickableLabel& picC(int pane) const { return *m_picC.at(static_cast<std::size_t>(pane)); }
    platform::ui::ClickableLabel& picOscView() const { return *m_picOscView; }
    platform::ui::ClickableLabel& picCControlLeft(int pane) const { return *m_panels.at(pane).left; }
    platform::ui::ClickableLabel& picCControlRight(int pane) const { return *m_panels.at(pane).right; }
    platform::ui::ClickableLabel& picCYAxisMaxCtrl(int pane) const { return *m_panels.at(pane).yMax; }
    platform::ui::ClickableLabel& picCYAxisMinCtrl(int pane) const { return *m_panels.at(pane).yMin; }
    // Button with action code 1 to 16 of pane 0 to 4.
    platform::ui::ClickableLabel& paneButton(int pane, int code) const;
    platform::grid::Grid& D(int pane) const { return *m_D.at(static_cast<std::size_t>(pane)); }
    platform::grid::Grid& OscBtmDgn() const { return *m_slots; }

    // Shows or hides the four button panels of pane 0 to 4.
    void showButtonPanels(int pane, bool shown) const;

protected:
    void Form_Load() override;

private:
    struct ButtonPanels {
        platform::ui::ClickableLabel* left = nullptr;
        platform::ui::ClickableLabel* right = nullptr;
        platform::ui::ClickableLabel* yMax = nullptr;
        platform::ui::ClickableLabel* yMin = nullptr;
        std::array<platform::ui::ClickableLabel*, pane_buttons::kCount> buttons{};
    };

    void makePriceChart(int pane);
    void makeButtonPanels(int pane, QWidget* parent);
    void makeDesignLists();

    std::array<platform::chart::ChartControl*, kPriceChartCount> m_C{};
    std::array<platform::chart::ChartControl*, kOscillatorChartCount> m_cOsc{};
    std::array<platform::ui::ClickableLabel*, 4> m_picC{};
    platform::ui::ClickableLabel* m_picOscView = nullptr;
    std::array<ButtonPanels, kPriceChartCount> m_panels{};
    std::array<platform::grid::Grid*, kPriceChartCount> m_D{};
    platform::grid::Grid* m_slots = nullptr;
};

// The chart of price pane C(pane) (0 to 4) and of oscillator pane cOsc(pane)
// (0 to 3); the first touch loads the window.
platform::chart::ChartModel& priceChart(int pane);
platform::chart::ChartModel& oscillatorChart(int pane);

} // namespace vd
