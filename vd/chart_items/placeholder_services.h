// PLACEHOLDERS for chart item management, which is not built yet: the
// indicator registry's start-up, set-up and release. Replaced by the real
// procedures of modIndicators when chart item management lands.
#pragma once

namespace vd::modIndicators {

void INDICATORS_Startup();
void INDICATOR_Setup();
void INDICATORS_Unload();

} // namespace vd::modIndicators
