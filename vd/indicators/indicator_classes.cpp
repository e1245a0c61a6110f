/*
 * Gathers the indicator families into one registration: each call hands the same factories object
 * to a family, which adds its classes under their names. A new family shows up in the registry
 * only once it is called here.
 */
#include "vd/indicators/indicator_classes.h"

#include "vd/indicators/indicator_families.h"

namespace vd::indicator_classes {

void registerIndicatorClasses(IndicatorFactories& factories)
{
    indicator_families::registerCloseAndVolume(factories);
    indicator_families::registerDailyPriceValues(factories);
    indicator_families::registerHiLoOpenClose(factories);
    indicator_families::registerLatestPriceValues(factories);
    indicator_families::registerCompanyInfoValues(factories);
    indicator_families::registerMovingAverages(factories);
    indicator_families::registerExponentialMA(factories);
    indicator_families::registerMAEnvelope(factories);
    indicator_families::registerBollingerBands(factories);
}

} // namespace vd::indicator_classes
