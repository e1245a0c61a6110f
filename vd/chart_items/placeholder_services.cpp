// PLACEHOLDERS: see placeholder_services.h. Nothing to build or release
// while no indicator exists.
#include "vd/chart_items/placeholder_services.h"

namespace vd::modIndicators {

void INDICATORS_Startup() {}
void INDICATOR_Setup() {}
void INDICATORS_Unload() {}

} // namespace vd::modIndicators
