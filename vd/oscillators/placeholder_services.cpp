// PLACEHOLDER: see placeholder_services.h.
#include "vd/oscillators/placeholder_services.h"

#include "vd/chart_items/placeholder_class.h"

namespace vd::oscillator_classes {

// Forwards the caller's factories to the shared placeholder registration, passing the name prefix
// of this family.
void registerOscillatorClasses(IndicatorFactories& factories) { registerPlaceholderClasses(factories, "OSCILLATOR_"); }

} // namespace vd::oscillator_classes
