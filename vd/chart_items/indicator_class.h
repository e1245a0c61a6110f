// What the price-indicator classes share: their class name for the fatal
// error reporter, and the steps of drawing an item into a price pane (chart
// group, loading the charting period, styles, series, points, label).
#pragma once

#include "vd/chart_items/IndicatorHandler.h"
#include "vd/core/fatal_error.h"
#include "vd/core/ole_date.h"
#include "vd/market_data/PriceHistory.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace vd {

// Which colour of a style an item writes: the line colour (the close line,
// which the user's recolouring also sets) or the fill colour (every other item).
enum class StyleColour { Line, Fill };

class IndicatorClass : public IndicatorHandler {
public:
    explicit IndicatorClass(const char* className) : m_className(className) {}

    const char* className() const { return m_className; }

protected:
    // Runs a member's body; an error goes to the fatal error reporter under
    // the class's name and `member`.
    template <typename Body>
    auto member(const char* member, Body&& body) const
    {
        return guarded(m_className, member, std::forward<Body>(body));
    }

private:
    const char* m_className;
};

// A class that draws on a price pane: its style and series members add as
// many styles and series as one of its items has.
class PricePaneClass : public IndicatorClass {
public:
    PricePaneClass(const char* className, int seriesPerItem, StyleColour colourSlot)
        : IndicatorClass(className), m_seriesPerItem(seriesPerItem), m_colourSlot(colourSlot) {}

    // One style per series of an item, in the item's colour.
    void INDICATOR_AddStyle(std::int16_t pane, std::int16_t group, std::int16_t colour);
    // The item's series; answers the number of the last one.
    std::int16_t INDICATOR_AddSeries(std::int16_t pane, std::int16_t group);

private:
    int m_seriesPerItem;
    StyleColour m_colourSlot;
};

namespace indicator_drawing {

// The records loaded last (LoadedPrices).
const PriceHistory& loaded();
// Their closes, element 1 first.
std::vector<float> loadedCloses();

// The first steps of every drawing: the chart group of the pane that takes
// `chartType` (IndicatorToken::ChartGroup when none), then the charting
// period loaded (IndicatorToken::VDDCP when there is none). "" when the item
// can be drawn into `group`.
QString chooseGroupAndLoad(std::int16_t pane, const QString& symbol, std::int16_t chartType, std::int16_t& group);

// Loads the symbol's records of the charting period into LoadedPrices, placeholder
// runs filled and a trailing run left out; "" when there is something to
// draw, else IndicatorToken::VDDCP (no start record, nothing after it, or
// no real record).
QString loadChartPeriod(const QString& symbol);

// The X point of `date`, also lowering the pane's first point to it.
std::int32_t startPoint(OleDate date, std::int16_t pane);

// Adds `count` styles at the end of the group's list, each in the colour of
// `colour` (a ChartColourIndex) written to `slot`, with point symbol 1.
void addStyles(std::int16_t pane, std::int16_t group, std::int16_t colour, int count, StyleColour slot);
// Adds `count` line series to the group; answers the group's new data-series
// count, the number of the last series added.
std::int16_t addSeries(std::int16_t pane, std::int16_t group, int count);

// One value at X point `point` with the date of loaded record `record`.
void addPoint(int record, std::int16_t pane, std::int16_t group, std::int32_t series, std::int32_t point,
              double value);

// The hidden read-out label of a series: its text the symbol, its name `name`.
void addLabel(std::int16_t pane, std::int16_t group, std::int32_t series, const QString& symbol,
              const QString& name);

} // namespace indicator_drawing

} // namespace vd
