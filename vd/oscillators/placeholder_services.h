// PLACEHOLDER for the oscillator classes (the 12 OSCILLATOR_ classes): until they are built, each
// registry row of theirs gets a stand-in that answers the row's kind and
// colour and an empty text from every other member. Replaced, not extended,
// when the classes land.
#pragma once

namespace vd {
class IndicatorFactories;
}

namespace vd::oscillator_classes {

// Registers a factory for each class by its class name.
void registerOscillatorClasses(IndicatorFactories& factories);

} // namespace vd::oscillator_classes
