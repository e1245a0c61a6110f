// Test fixture for the charting window's own behaviour: the chart window
// fixture with the chart-set and help folders of the installation, two price
// files (ABC and XYZ) and three scripted item classes besides the chart test
// items: "Typical Price" (a price-pane item whose options dialog answers
// from a queue), "RSI" (an oscillator answering the same way, with a title
// that carries its value) and "Open" (a screening value only).
#pragma once

#include "tests/vd/charting_window/chart_window.h"

#include <deque>

namespace platform::grid {
class Grid;
}

class DesignWindow : public ChartWindow {
public:
    // What the next options dialogs answer ("" when the queue is empty), and
    // how many were shown.
    static inline std::deque<QString> optionAnswers;
    static inline int optionDialogs = 0;

protected:
    void SetUp() override;
    void addItems(vd::IndicatorFactories& factories) override;

    // Selects the palette row whose first column is `shortName`.
    void select(platform::grid::Grid& list, const QString& firstColumn) const;
    // Drops the indicator palette's `shortName` on design list `pane` for `symbol`.
    void dropIndicator(int pane, const QString& symbol, const QString& shortName) const;
    void dropOscillator(const QString& symbol, const QString& shortName) const;
    // Column 1 of every row of a list.
    QStringList texts(const platform::grid::Grid& list) const;
    QStringList slotTexts() const;
};
