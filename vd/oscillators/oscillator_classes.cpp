/*
 * Hands the caller's factory registry to twelve registration functions in turn, one for each
 * oscillator class. This is only a list of calls: a further class needs its function declared in
 * the families header and a line here, or this call leaves it unregistered.
 */
#include "vd/oscillators/oscillator_classes.h"

#include "vd/oscillators/oscillator_families.h"

namespace vd::oscillator_classes {

void registerOscillatorClasses(IndicatorFactories& factories)
{
    oscillator_families::registerMomentum(factories);
    oscillator_families::registerRateOfChange(factories);
    oscillator_families::registerStochastics(factories);
    oscillator_families::registerRSI(factories);
    oscillator_families::registerPriceOscillator(factories);
    oscillator_families::registerTrendDev(factories);
    oscillator_families::registerStandardDeviation(factories);
    oscillator_families::registerMACD(factories);
    oscillator_families::registerOnBalanceVolume(factories);
    oscillator_families::registerAccumDistLine(factories);
    oscillator_families::registerAverageTrueRange(factories);
    oscillator_families::registerWilliamsR(factories);
}

} // namespace vd::oscillator_classes
