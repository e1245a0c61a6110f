// The registration of each oscillator class under its class name;
// oscillator_classes.cpp registers them all.
#pragma once

namespace vd {
// Declares one registration function for each oscillator class. All take the registry by
// reference, so a forward declaration of its type is enough here, and code that includes this
// header can register the classes without seeing their definitions or the registry's own header.
class IndicatorFactories;
}

namespace vd::oscillator_families {

void registerMomentum(IndicatorFactories& factories);
void registerRateOfChange(IndicatorFactories& factories);
void registerStochastics(IndicatorFactories& factories);
void registerRSI(IndicatorFactories& factories);
void registerPriceOscillator(IndicatorFactories& factories);
void registerTrendDev(IndicatorFactories& factories);
void registerStandardDeviation(IndicatorFactories& factories);
void registerMACD(IndicatorFactories& factories);
void registerOnBalanceVolume(IndicatorFactories& factories);
void registerAccumDistLine(IndicatorFactories& factories);
void registerAverageTrueRange(IndicatorFactories& factories);
void registerWilliamsR(IndicatorFactories& factories);

} // namespace vd::oscillator_families
