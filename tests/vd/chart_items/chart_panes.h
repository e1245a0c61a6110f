// Test fixture: a temporary installation whose current market "ASX" has a
// price folder, a charting period of 300 weekdays, the clock pinned to
// Wednesday 30 June 2010, en_AU regional settings, the chart test items
// registered in the indicator registry, the panes set up, and a fatal error
// reporter that throws (a fatal error fails the test).
//
// The chart items draw on a fake of the charting window's panes and lists,
// installed through the chart surface hook; a fixture that needs the real
// window installs it instead (installSurface).
#pragma once

#include "tests/support/program/temp_installation.h"

#include "vd/core/ole_date.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::chart {
class ChartModel;
}
namespace platform::grid {
class Grid;
}
namespace vd {
class ChartSurface;
class IndicatorFactories;
struct PriceRecord;
}
class FakeChartSurface;

class ChartPanes : public TempInstallation {
protected:
    static inline const QDate kToday{2010, 6, 30}; // a Wednesday
    static constexpr int kPeriod = 300;

    ChartPanes();
    ~ChartPanes() override;
    void SetUp() override;
    void TearDown() override;
    // Registers further item classes before the registry is built.
    virtual void addItems(vd::IndicatorFactories& factories) { (void)factories; }
    // Installs the surface the chart items draw on; by default the fake.
    virtual void installSurface();

    // The charting window's panes and lists as the chart items see them.
    vd::ChartSurface& window() const;
    platform::chart::ChartModel& chart(int pane) const;
    platform::chart::ChartModel& oscillator(int pane) const;
    platform::grid::Grid& designList(int pane) const;

    // Appends a pending design row for the item to pane's list, coloured
    // `colour`; returns its ChartItemText.
    QString addRow(int pane, const QString& symbol, const QString& shortName, const QString& options = QString(),
                   std::int32_t colour = 22) const;
    // Writes the item's text into slot `pane` + 1 (pending).
    QString addSlot(int pane, const QString& symbol, const QString& shortName, const QString& options = QString()) const;
    // Column 1 and column 2 of every row of a list.
    std::vector<QStringList> rows(const platform::grid::Grid& list) const;

    // Price files: `count` made-up weekdays ending today, or exact records.
    void writePrices(const QString& symbol, int count, int gapEvery = 0) const;
    void writeRecords(const QString& symbol, const std::vector<vd::PriceRecord>& records) const;
    QString priceFile(const QString& symbol) const { return path("Data/Price Data/ASX/_" + symbol + ".vdd"); }

    // The weekday `weekdays` weekdays before today (negative: after).
    static QDate weekdaysBeforeToday(int weekdays);

private:
    std::unique_ptr<FakeChartSurface> m_fake;
};
