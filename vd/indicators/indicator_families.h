// The registration of each family of price-indicator classes under its
// class names; indicator_classes.cpp registers them all.
#pragma once

namespace vd {
class IndicatorFactories;
}

namespace vd::indicator_families {

void registerCloseAndVolume(IndicatorFactories& factories);     // INDICATOR_Price, INDICATOR_Volume
void registerDailyPriceValues(IndicatorFactories& factories);   // typical, median, weighted close
void registerHiLoOpenClose(IndicatorFactories& factories);      // bars and candlesticks
void registerLatestPriceValues(IndicatorFactories& factories);  // open, change, high, low, change%
void registerCompanyInfoValues(IndicatorFactories& factories);  // the eight fundamentals
void registerMovingAverages(IndicatorFactories& factories);     // simple and linear
void registerExponentialMA(IndicatorFactories& factories);
void registerMAEnvelope(IndicatorFactories& factories);
void registerBollingerBands(IndicatorFactories& factories);

} // namespace vd::indicator_families
