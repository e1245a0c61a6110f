// Chart items for tests, the render tool and the benchmark: a closing-price
// line, volume bars, a bar or candle item and a momentum oscillator. Each
// follows the member contract step by step as a real class does: chart
// group, start record, start point, load, style, series, points, label,
// result. They register under the class names of real registry rows, so the
// registry's look-ups, kinds and colours are the real ones.
//
// Also: price files of made-up but plausible prices, written into the
// current market's price folder.
#pragma once

#include "vd/chart_items/IndicatorRegistry.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace chart_test_items {

// Registers the four items: "INDICATOR_Price" and "INDICATOR_MovingAverage"
// (lines; a numeric options text lifts the line by that many percent),
// "INDICATOR_Volume", "INDICATOR_HiLoOpenClose" (options "CandleStick" give
// candles, anything else bars) and "OSCILLATOR_Momentum".
void registerTestItems(vd::IndicatorFactories& factories);

// Writes `count` weekdays of prices ending on `lastDay` as the symbol's
// price file in the current market (vd::core().PriceDataPath), every
// `gapEvery`-th weekday a placeholder (0: none), the walk starting at `startPrice`.
void writePriceFile(const QString& symbol, int count, QDate lastDay, int gapEvery = 0, unsigned seed = 7,
                    double startPrice = 20.0);

// A market for the screening benchmarks in the current market's price and
// information folders: symbols "S0000" to "S<symbols - 1>", each with
// `weekdays` of prices ending on `lastDay` (every 37th weekday a
// placeholder) and an information file (EPS 0.25 + its number modulo 7,
// franked 50%). Answers the symbols; `files` receives every file written.
QStringList writeScreeningMarket(int symbols, int weekdays, QDate lastDay, QStringList& files);

} // namespace chart_test_items
