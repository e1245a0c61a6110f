// PLACEHOLDER: see placeholder_services.h.
#include "vd/indicators/placeholder_services.h"

#include "vd/chart_items/placeholder_class.h"

namespace vd::indicator_classes {

void registerIndicatorClasses(IndicatorFactories& factories) { registerPlaceholderClasses(factories, "INDICATOR_"); }

} // namespace vd::indicator_classes
