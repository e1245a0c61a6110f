// The chart labels of one chart, counted from 1 in the order they were
// added. Removing label i moves every later label one place forward.
// Item and Remove throw std::out_of_range for a number that names no label.
#pragma once

#include "platform/chart/chart_label.h"

#include <memory>
#include <vector>

namespace platform::chart {

class ChartLabels {
public:
    explicit ChartLabels(ChartChangeTracker* changes) : m_changes(changes) {}
    ChartLabels(const ChartLabels&) = delete;
    ChartLabels& operator=(const ChartLabels&) = delete;

    int Count() const { return static_cast<int>(m_labels.size()); }
    ChartLabel& Item(int index);
    const ChartLabel& Item(int index) const;
    // The new label comes last; the reference stays valid until it is removed.
    ChartLabel& Add();
    void Remove(int index);
    void RemoveAll();

private:
    ChartChangeTracker* m_changes;
    std::vector<std::unique_ptr<ChartLabel>> m_labels;
};

} // namespace platform::chart
