// PLACEHOLDER for the price indicator classes (the 24 INDICATOR_ classes): until they are built, each
// registry row of theirs gets a stand-in that answers the row's kind and
// colour and an empty text from every other member. Replaced, not extended,
// when the classes land.
#pragma once

namespace vd {
class IndicatorFactories;
}

namespace vd::indicator_classes {

// Registers a factory for each class by its class name.
void registerIndicatorClasses(IndicatorFactories& factories);

} // namespace vd::indicator_classes
