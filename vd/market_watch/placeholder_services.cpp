// PLACEHOLDER for alert checking, which is built with the alert conditions:
// until then the check after an import finds nothing to check. Replaced,
// not extended, when alert checking arrives.
#include "vd/market_watch/modAlerts.h"

namespace vd::modAlerts {

void ALERTS_CheckAll() {}

} // namespace vd::modAlerts
