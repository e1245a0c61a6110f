// A chart group: its chart type, its styles and its data (series of Y values
// by point, both counted from 1). Chart group 1 is plotted against the Y
// axis, chart group 2 against the Y2 axis.
//
// Reading a point that was never set, or that lies outside its series, gives
// the hole value. Writing a point beyond the series' number of points makes
// the series longer (up to kMaxPoints). Naming a series or style that does
// not exist, or writing point 0 or below, throws std::out_of_range, which the
// program's error reporting catches like any other refused control call.
#pragma once

#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_style.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace platform::chart {

class ChartChangeTracker;

struct ValueExtent {
    double min = kNoData;
    double max = kNoData;
    bool isEmpty() const { return min == kNoData; }
    void include(double value);
    void include(const ValueExtent& other);
};

class ChartGroup {
public:
    static constexpr int kMaxSeries = 32767;
    static constexpr int kMaxPoints = 1'000'000;

    explicit ChartGroup(ChartChangeTracker* changes) : m_changes(changes) {}
    ChartGroup(const ChartGroup&) = delete;
    ChartGroup& operator=(const ChartGroup&) = delete;

    int chartType() const { return m_chartType; }
    void setChartType(int type);
    int dataLayout() const { return m_dataLayout; }
    void setDataLayout(int layout);

    // Styles: appended at the end, read by position from 1.
    int styleCount() const { return static_cast<int>(m_styles.size()); }
    ChartStyle& addStyle();
    ChartStyle& style(int position);
    const ChartStyle& style(int position) const;
    void removeAllStyles();

    // Data.
    int seriesCount() const { return static_cast<int>(m_series.size()); }
    void setSeriesCount(int count);
    int pointCount(int series) const;
    void setPointCount(int series, int count);
    double y(int series, int point) const;
    void setY(int series, int point, double value);
    double holeValue() const { return kHoleValue; }
    int displayState(int series) const;
    void setDisplayState(int series, int state);

    // The group's list of label texts (the pie keeps one per slice label).
    const QStringList& labelTexts() const { return m_labelTexts; }
    void addLabelText(const QString& text);
    void removeAllLabelTexts();

    // For drawing, picking and extents.
    bool isSeriesShown(int series) const { return displayState(series) != DisplayState::Hidden; }
    const std::vector<double>& values(int series) const;
    // Colour of series `series` (line and bar groups and pie slices) or of
    // item `item` of a high-low-open-close or candle group.
    QColor seriesColour(int series) const;
    QColor itemColour(int item) const;
    const ChartStyle* styleOf(int series) const;
    // Smallest and largest value of the shown series; empty for a free group.
    ValueExtent valueExtent() const;
    // First and last point that holds a value in a shown series.
    ValueExtent pointExtent() const;
    // True for the chart types that draw something against the axes.
    bool drawsAgainstAxes() const;

private:
    struct Series {
        std::vector<double> values;
        int displayState = DisplayState::Shown;
    };

    Series& seriesAt(int series);
    const Series& seriesAt(int series) const;
    void resizeSeries(Series& series, int count);

    ChartChangeTracker* m_changes;
    int m_chartType = ChartType::Line;
    int m_dataLayout = DataLayout::General;
    std::vector<std::unique_ptr<ChartStyle>> m_styles;
    std::vector<Series> m_series;
    QStringList m_labelTexts;
};

} // namespace platform::chart
