// The performance line chart of the portfolio window: one line per chosen
// holding, its stored closes from the portfolio's inception to today, a
// hidden label per line for the hover read-out, the holdings that could not
// be drawn named in the header, date labels on X and a fitted Y axis.
//
// Point p stands for a weekday: the inception date is point 1, today point
// N. Records dated after today would lie beyond N; the line stops at N.
#pragma once

#include "vd/core/ole_date.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace platform::chart {
class ChartModel;
}

namespace vd {

class modPortfolioCharting {
public:
    explicit modPortfolioCharting(platform::chart::ChartModel& chart);

    // Rebuilds the whole chart for the current portfolio; view and mode are
    // the list indexes of the chart's two choice combos.
    void pChart_Update(int view, int mode);

    void pCHART_Setup();
    void pChart_Clear();
    void pCHART_AddEquity(const QString& symbol);
    std::int32_t pChart_DetermineStartRecord(const QString& symbol);
    std::int32_t pChart_DetermineStartChartPoint(OleDate date) const;
    void pChart_FixXAxis();
    void pChart_FixXLabels();
    void pChart_FixYAxis();

    std::int32_t pChartPointCount() const { return m_pointCount; }
    const std::vector<OleDate>& pChartPointDates() const { return m_pointDates; }
    std::int32_t pChartLowPoint() const { return m_lowPoint; }
    std::int32_t pChartHighPoint() const { return m_highPoint; }
    const QString& pChartMissingList() const { return m_missingList; }

    // The header line that names the undrawn holdings, "" when none.
    QString missingLine() const;

private:
    void pChart_AddStyle(int group);
    void pChart_AddSeries(int group);
    void pChart_AddPointToChart(int series, int group, std::int32_t point, double value, OleDate date);
    void pChart_AddChartLabel(int group, int series, const QString& text, const QString& name);
    void reportMissing(const QString& symbol);

    platform::chart::ChartModel& m_chart;
    std::int32_t m_pointCount = 0;
    std::vector<OleDate> m_pointDates{0.0};
    std::int32_t m_lowPoint = 0;
    std::int32_t m_highPoint = 0;
    int m_currentSeries = 0;
    QString m_missingList;
};

// Header text and top margin of the performance chart: `readout` on the
// first line, the missing line below it when there is one.
struct ChartHeader {
    QString text;
    int topMargin = 30;
};
ChartHeader performanceHeader(const QString& readout, const QString& missingList);

} // namespace vd
