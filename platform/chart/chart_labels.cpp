/*
 * Owns the labels of a chart and gives access to them by number. Adding and removing report to the
 * change tracker, which each new label also receives for its own changes.
 */
#include "platform/chart/chart_labels.h"

#include "platform/chart/chart_change_tracker.h"

#include <stdexcept>
#include <string>

namespace platform::chart {

ChartLabel& ChartLabels::Item(int index)
{
    return const_cast<ChartLabel&>(std::as_const(*this).Item(index));
}

const ChartLabel& ChartLabels::Item(int index) const
{
    if (index < 1 || index > Count())
        throw std::out_of_range("chart label " + std::to_string(index) + " does not exist");
    return *m_labels[static_cast<std::size_t>(index - 1)];
}

ChartLabel& ChartLabels::Add()
{
    m_labels.push_back(std::make_unique<ChartLabel>(m_changes));
    m_changes->changed();
    return *m_labels.back();
}

void ChartLabels::Remove(int index)
{
    Item(index); // refuses a number that names no label
    // This destroys the label, so references to it end here. The other labels only change number:
    // their pointers move, the objects do not.
    m_labels.erase(m_labels.begin() + (index - 1));
    m_changes->changed();
}

void ChartLabels::RemoveAll()
{
    m_labels.clear();
    m_changes->changed();
}

} // namespace platform::chart
