// Test fixture: a temporary installation whose current market "ASX" has a
// price folder, the charting window loaded and set up with a charting period
// of 300 weekdays, the clock pinned to Wednesday 30 June 2010, en_AU regional
// settings, the chart test items registered in the indicator registry, and a
// fatal error reporter that throws (a fatal error fails the test).
#pragma once

#include "tests/support/temp_installation.h"

#include "vd/core/ole_date.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace platform::chart {
class ChartModel;
}
namespace platform::grid {
class Grid;
}
namespace vd {
class IndicatorFactories;
class VIEW_frmCharting;
struct PriceRecord;
}

class ChartWindow : public TempInstallation {
protected:
    static inline const QDate kToday{2010, 6, 30}; // a Wednesday
    static constexpr int kPeriod = 300;

    void SetUp() override;
    void TearDown() override;
    // Registers further item classes before the registry is built.
    virtual void addItems(vd::IndicatorFactories& factories) { (void)factories; }

    vd::VIEW_frmCharting& window() const;
    // The quick-reference pages the window navigated to, in order.
    QStringList quickReferencePages;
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
};
