// A stand-in for the charting window as the chart items see it: the five
// price panes (0 to 3 each in its frame, 4 in the oscillator view), the four
// oscillator panes in the oscillator view, each price pane's four button
// panels with their sixteen buttons, the five design lists (columns Main,
// Location hidden, Colour) and the slot list (columns Main and Added hidden)
// with its four empty slots. It lays nothing out and is never shown: the
// chart items place and show what they draw on.
#pragma once

#include "vd/charting/chart_surface.h"

#include <QWidget>

#include <array>
#include <cstddef>

class FakeChartSurface : public QWidget, public vd::ChartSurface {
public:
    FakeChartSurface();
    ~FakeChartSurface() override;

    platform::chart::ChartControl& C(int pane) const override { return *m_C.at(index(pane)); }
    platform::chart::ChartControl& cOsc(int pane) const override { return *m_cOsc.at(index(pane)); }
    platform::ui::ClickableLabel& picC(int pane) const override { return *m_picC.at(index(pane)); }
    platform::ui::ClickableLabel& picOscView() const override { return *m_picOscView; }
    platform::ui::ClickableLabel& picCControlLeft(int pane) const override { return *panels(pane).left; }
    platform::ui::ClickableLabel& picCControlRight(int pane) const override { return *panels(pane).right; }
    platform::ui::ClickableLabel& picCYAxisMaxCtrl(int pane) const override { return *panels(pane).yMax; }
    platform::ui::ClickableLabel& picCYAxisMinCtrl(int pane) const override { return *panels(pane).yMin; }
    platform::ui::ClickableLabel& paneButton(int pane, int code) const override;
    platform::grid::Grid& D(int pane) const override { return *m_D.at(index(pane)); }
    platform::grid::Grid& OscBtmDgn() const override { return *m_slots; }
    void showButtonPanels(int pane, bool shown) const override;

private:
    static constexpr int kButtonCount = 16;
    struct ButtonPanels {
        platform::ui::ClickableLabel* left = nullptr;
        platform::ui::ClickableLabel* right = nullptr;
        platform::ui::ClickableLabel* yMax = nullptr;
        platform::ui::ClickableLabel* yMin = nullptr;
        std::array<platform::ui::ClickableLabel*, kButtonCount> buttons{};
    };

    static std::size_t index(int pane) { return static_cast<std::size_t>(pane); }
    const ButtonPanels& panels(int pane) const { return m_panels.at(index(pane)); }
    void makeButtonPanels(int pane, QWidget* frame);
    void makeLists();

    std::array<platform::chart::ChartControl*, kPriceChartCount> m_C{};
    std::array<platform::chart::ChartControl*, kOscillatorChartCount> m_cOsc{};
    std::array<platform::ui::ClickableLabel*, 4> m_picC{};
    platform::ui::ClickableLabel* m_picOscView = nullptr;
    std::array<ButtonPanels, kPriceChartCount> m_panels{};
    std::array<platform::grid::Grid*, kPriceChartCount> m_D{};
    platform::grid::Grid* m_slots = nullptr;
};
