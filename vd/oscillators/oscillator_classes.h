// The 12 oscillator classes (OSCILLATOR_Momentum to OSCILLATOR_WilliamsR):
// their factories, by class name, for the indicator registry.
#pragma once

namespace vd {
class IndicatorFactories;
}

namespace vd::oscillator_classes {

// Registers a factory for each class by its class name.
void registerOscillatorClasses(IndicatorFactories& factories);

} // namespace vd::oscillator_classes
