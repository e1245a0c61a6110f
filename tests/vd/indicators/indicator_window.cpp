/*
 * Fills the registry with the indicator classes before a test runs, so that item() can find them
 * by short name. A name without an entry throws, which fails the test rather than following a null
 * pointer. writeCloses() turns closes into dated records and hands the whole list to
 * writeRecords() in one call.
 */
#include "tests/vd/indicators/indicator_window.h"

#include "vd/chart_items/chart_items_context.h"
#include "vd/core/core_context.h"
#include "vd/indicators/indicator_classes.h"
#include "vd/market_data/PriceRecord.h"

#include <QDir>

#include <stdexcept>

void IndicatorWindow::SetUp()
{
    ChartPanes::SetUp();
    vd::core().InfoPath = path("Data/Info/ASX/");
    QDir().mkpath(vd::core().InfoPath);
    vd::indicator_classes::registerIndicatorClasses(vd::chartItems().Factories);
    // The rebuild reads Factories, so it has to follow the registration above.
    vd::chartItems().Registry.release();
    vd::chartItems().Registry.build(vd::chartItems().Factories);
}

vd::IndicatorHandler& IndicatorWindow::item(const QString& shortName) const
{
    vd::IndicatorEntry* entry = vd::chartItems().Registry.find(shortName);
    if (!entry)
        throw std::logic_error("no registry entry " + shortName.toStdString());
    return *entry->Handler;
}

void IndicatorWindow::writeCloses(const QString& symbol, const std::vector<double>& closes, int lastBeforeToday) const
{
    std::vector<vd::PriceRecord> records;
    const int count = static_cast<int>(closes.size());
    for (int k = 0; k < count; ++k) {
        // Oldest first: three closes with lastBeforeToday 0 fall 2, 1 and 0 weekdays before today.
        const vd::OleDate date = vd::toOleDate(weekdaysBeforeToday(lastBeforeToday + count - 1 - k));
        if (closes[static_cast<std::size_t>(k)] == kGap) {
            records.push_back(vd::placeholderRecord(date));
            continue;
        }
        vd::PriceRecord day;
        day.Symbol.assign(symbol);
        day.Date = date;
        day.Close = day.Open = day.High = day.Low = static_cast<float>(closes[static_cast<std::size_t>(k)]);
        day.Volume = 100 + k;
        records.push_back(day);
    }
    writeRecords(symbol, records);
}
