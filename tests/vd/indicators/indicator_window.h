// Test fixture: the chart panes of ChartPanes with the real price
// indicator classes in the registry, an information folder, and price files
// written from a list of closes.
#pragma once

#include "tests/vd/chart_items/chart_panes.h"

#include "vd/chart_items/IndicatorHandler.h"

#include <QString>

#include <vector>

class IndicatorWindow : public ChartPanes {
protected:
    // A close that stands for a placeholder weekday.
    static constexpr double kGap = -1;

    void SetUp() override;

    // The registry's class of the item `shortName`.
    vd::IndicatorHandler& item(const QString& shortName) const;

    // One record per weekday ending `lastBeforeToday` weekdays before
    // today: close, open, high and low all `closes[k]`, volume 100 + k;
    // kGap writes a placeholder.
    void writeCloses(const QString& symbol, const std::vector<double>& closes, int lastBeforeToday = 0) const;
};
