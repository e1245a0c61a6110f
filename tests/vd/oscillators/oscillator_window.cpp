/*
 * Puts the real oscillator classes into the shared chart items registry, so tests reach them by
 * short name, and turns compact bars into dated price files. Closes become bars, bars become
 * records, and the records go to writeRecords. Drawn panes are read back as text, by X points
 * counted from 1.
 */
#include "tests/vd/oscillators/oscillator_window.h"

#include "platform/chart/chart_model.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting/charting_context.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/oscillators/oscillator_classes.h"

#include <stdexcept>

void OscillatorWindow::SetUp()
{
    ChartPanes::SetUp();
    vd::oscillator_classes::registerOscillatorClasses(vd::chartItems().Factories);
    // The registry is built from the factories, so the classes are registered first and the
    // earlier build is released before the new one.
    vd::chartItems().Registry.release();
    vd::chartItems().Registry.build(vd::chartItems().Factories);
}

vd::IndicatorHandler& OscillatorWindow::item(const QString& shortName) const
{
    vd::IndicatorEntry* entry = vd::chartItems().Registry.find(shortName);
    // A misspelt name fails with that name in the message instead of dereferencing null.
    if (!entry)
        throw std::logic_error("no registry entry " + shortName.toStdString());
    return *entry->Handler;
}

void OscillatorWindow::writeBars(const QString& symbol, const std::vector<Bar>& bars) const
{
    std::vector<vd::PriceRecord> records;
    const int count = static_cast<int>(bars.size());
    for (int k = 0; k < count; ++k) {
        const Bar& bar = bars[static_cast<std::size_t>(k)];
        vd::PriceRecord day;
        day.Symbol.assign(symbol);
        // Three bars fall 2, 1 and 0 weekdays before today.
        day.Date = vd::toOleDate(weekdaysBeforeToday(count - 1 - k));
        // Bar has no open, so the close stands in.
        day.Close = day.Open = static_cast<float>(bar.close);
        day.High = static_cast<float>(bar.high);
        day.Low = static_cast<float>(bar.low);
        day.Change = static_cast<float>(bar.change);
        day.Volume = bar.volume;
        records.push_back(day);
    }
    writeRecords(symbol, records);
}

void OscillatorWindow::writeCloses(const QString& symbol, const std::vector<double>& closes) const
{
    std::vector<Bar> bars;
    for (std::size_t k = 0; k < closes.size(); ++k)
        bars.push_back({closes[k], closes[k], closes[k], k == 0 ? 0 : closes[k] - closes[k - 1], 100});
    writeBars(symbol, bars);
}

// 0 gives the last point, today.
int OscillatorWindow::pointOf(int recordsBeforeLast) const { return vd::charting().ChartPointCount - recordsBeforeLast; }

std::vector<std::string> OscillatorWindow::values(int pane, int series, int first) const
{
    const auto& group = oscillator(pane).group(1);
    std::vector<std::string> shown;
    for (int point = first; point <= group.pointCount(series); ++point) {
        const double value = group.y(series, point);
        // Holes are marked by one exact value, so plain equality finds them.
        shown.push_back(value == group.holeValue() ? "-" : QString::number(value, 'f', 5).toStdString());
    }
    return shown;
}
