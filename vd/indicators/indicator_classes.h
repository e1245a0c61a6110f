// The 24 price-indicator classes (INDICATOR_Price to INDICATOR_BollingerBands):
// their factories, by class name, for the indicator registry.
#pragma once

namespace vd {
class IndicatorFactories;
}

namespace vd::indicator_classes {

// Registers a factory for each class by its class name.
void registerIndicatorClasses(IndicatorFactories& factories);

} // namespace vd::indicator_classes
