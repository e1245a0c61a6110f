/*
 * Supplies the steps that price pane classes draw with: choose a chart group, load the symbol's
 * prices, add styles and series, then write points and labels. The class methods pass their own
 * series count and colour slot to the free functions. Loading has to come before loadedCloses and
 * addPoint, which read the prices held by modStockData. The loading steps answer empty text on
 * success and a token on failure, which a caller can hand on as its result.
 */
#include "vd/chart_items/indicator_class.h"

#include "platform/chart/chart_model.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/price_loading.h"
#include "vd/charting/chart_numbers.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/charting/modOlectraChartColours.h"
#include "vd/market_data/modStockData.h"

namespace vd {

void PricePaneClass::INDICATOR_AddStyle(std::int16_t pane, std::int16_t group, std::int16_t colour)
{
    member("INDICATOR_AddStyle",
           [&] { indicator_drawing::addStyles(pane, group, colour, m_seriesPerItem, m_colourSlot); });
}

std::int16_t PricePaneClass::INDICATOR_AddSeries(std::int16_t pane, std::int16_t group)
{
    return member("INDICATOR_AddSeries", [&] { return indicator_drawing::addSeries(pane, group, m_seriesPerItem); });
}

} // namespace vd

namespace vd::indicator_drawing {

QString chooseGroupAndLoad(std::int16_t pane, const QString& symbol, std::int16_t chartType, std::int16_t& group)
{
    // group is also an output for the later steps. A 0 means the pane has no group for this chart
    // type, and the answer is given before any prices are loaded.
    group = modCharting::cChart_DetermineChartGroup(pane, chartType);
    if (group == 0)
        return IndicatorToken::ChartGroup;
    return loadChartPeriod(symbol);
}

const PriceHistory& loaded() { return modStockData::LoadedPrices(); }

std::vector<float> loadedCloses()
{
    std::vector<float> closes;
    closes.reserve(static_cast<std::size_t>(loaded().count()));
    for (const PriceRecord& day : loaded().records())
        closes.push_back(day.Close);
    return closes;
}

QString loadChartPeriod(const QString& symbol)
{
    const std::int32_t start = modCharting::cChart_DetermineStartRecord(symbol);
    // The test for -1, which stands for no start record, comes first so that the data check never
    // receives it. This and a failed load below give the same token.
    if (start == -1 || !modIndicators::INDICATOR_IsThereAdequateStockData(symbol, start))
        return IndicatorToken::VDDCP;
    return loadDrawnPrices(symbol, start) ? QString() : IndicatorToken::VDDCP;
}

std::int32_t startPoint(OleDate date, std::int16_t pane)
{
    return modCharting::cChart_DetermineStartChartPoint(date, pane, false);
}

void addStyles(std::int16_t pane, std::int16_t group, std::int16_t colour, int count, StyleColour slot)
{
    auto& chartGroup = priceChart(pane).group(group);
    const auto rgb = static_cast<platform::chart::RgbValue>(modOlectraChartColours::DetermineChartElementColour(colour));
    for (int i = 0; i < count; ++i) {
        // A new style goes to the end, so styleCount() is then its number: with two styles present
        // and a count of 3, styles 3, 4 and 5 are coloured.
        chartGroup.addStyle();
        platform::chart::ChartStyle& style = chartGroup.style(chartGroup.styleCount());
        if (slot == StyleColour::Line)
            style.setLineColour(rgb);
        else
            style.setFillColour(rgb);
        style.setSymbolShape(1);
    }
}

std::int16_t addSeries(std::int16_t pane, std::int16_t group, int count)
{
    ChartGroupCounters& counters = paneState(pane).group(group);
    // SeriesCount numbers the series and LiveSeries counts those still shown. INDICATOR_Delete
    // itself lowers only the second, so hidden series keep their numbers.
    counters.SeriesCount = toInt16(static_cast<double>(counters.SeriesCount) + count);
    counters.LiveSeries = toInt16(static_cast<double>(counters.LiveSeries) + count);
    auto& chartGroup = priceChart(pane).group(group);
    chartGroup.setSeriesCount(counters.SeriesCount);
    // Only the new series are sized: with 2 present and a count of 3, the loop runs from 5 - 3 + 1
    // = 3 to 5.
    for (int s = counters.SeriesCount - count + 1; s <= counters.SeriesCount; ++s)
        chartGroup.setPointCount(s, charting().ChartPointCount);
    // The answer is the last new series; a caller gets the first by subtracting count - 1.
    return counters.SeriesCount;
}

void addPoint(int record, std::int16_t pane, std::int16_t group, std::int32_t series, std::int32_t point,
              double value)
{
    // The record supplies only the date; the value comes from the caller, so it may be a computed
    // figure.
    modIndicators::INDICATOR_AddPointToChart(loaded()[record].Date, pane, group, toInt16(series), toInt16(point),
                                             value);
}

void addLabel(std::int16_t pane, std::int16_t group, std::int32_t series, const QString& symbol,
              const QString& name)
{
    modIndicators::INDICATOR_AddChartLabel(pane, group, toInt16(series), symbol, name);
}

} // namespace vd::indicator_drawing
