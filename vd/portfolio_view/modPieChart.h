// The composition pie of the portfolio window: one slice per displayed
// holding, each with its own colour and a label joined to it, and an "Other"
// slice that gathers the slices below a threshold.
//
// Chart labels: label 1 is always the "Other" label (series 0); label i + 1
// belongs to slice i. Style i of chart group 1 colours slice i; styles are
// appended per slice and survive a clear, so slice i keeps the colour its
// style got when it was first appended.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace platform::chart {
class ChartModel;
}

namespace vd {

struct PieSliceEntry {
    std::int32_t value = 0;
    QString name;
};

class modPieChart {
public:
    explicit modPieChart(platform::chart::ChartModel& chart);

    void SetUp_PieChart();
    void PieChart_AddEquity(const QString& name);
    void PieChart_Update();
    void PieChart_AddLabel(const QString& name, int index);
    void PieChart_Clear();
    void Modify_SortOrder(bool ascending, bool asAdded, bool descending);
    void Modify_ChartLabels(bool show);
    void Modify_SliceOutlines(bool outlined);
    void Modify_OtherSliceThreshold(bool enable, double threshold);

    // Slices 1 to PieSliceCount(); entry 0 is unused.
    std::vector<PieSliceEntry>& PieSlices() { return m_slices; }
    const std::vector<PieSliceEntry>& PieSlices() const { return m_slices; }
    int PieSliceCount() const { return static_cast<int>(m_slices.size()) - 1; }

    // Slice i's value, written to the slice list, to series i at point 1 and
    // to label i + 1's text.
    void setSliceValue(int slice, std::int32_t value, const QString& labelText);

    platform::chart::ChartModel& chart() { return m_chart; }

private:
    platform::chart::ChartModel& m_chart;
    std::vector<PieSliceEntry> m_slices{1};
};

} // namespace vd
