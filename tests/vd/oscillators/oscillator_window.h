// Test fixture: the chart panes of ChartPanes with the real oscillator
// classes in the registry, and price files written from bars.
#pragma once

#include "tests/vd/chart_items/chart_panes.h"

#include "vd/chart_items/IndicatorHandler.h"

#include <QString>

#include <vector>

class OscillatorWindow : public ChartPanes {
protected:
    struct Bar {
        double high;
        double low;
        double close;
        double change = 0;
        std::int32_t volume = 0;
    };

    void SetUp() override;

    // The registry's class of the item `shortName`.
    vd::IndicatorHandler& item(const QString& shortName) const;

    // One record per weekday, the last one today.
    void writeBars(const QString& symbol, const std::vector<Bar>& bars) const;
    // Bars whose high, low and close are all `closes[k]`, with the change
    // from the close before.
    void writeCloses(const QString& symbol, const std::vector<double>& closes) const;

    // The X point of the record `recordsBeforeLast` weekdays before today.
    int pointOf(int recordsBeforeLast) const;
    // The values of series `series` of oscillator pane `pane` from X point
    // `first` to the last, "-" for an empty point, at 5 decimals.
    std::vector<std::string> values(int pane, int series, int first) const;
};
