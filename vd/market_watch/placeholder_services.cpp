// PLACEHOLDERS of the market watch: alert checking, which is built with the
// alert conditions (until then the check after an import or after a bar
// typed by hand finds nothing to check), and the alerts dialog of
// placeholder_services.h. Replaced when they arrive.
#include "vd/market_watch/placeholder_services.h"

#include "vd/market_watch/modAlerts.h"

namespace vd::modAlerts {

void ALERTS_CheckAll() {}
void ALERTS_Check(const QString& /*symbol*/) {}

} // namespace vd::modAlerts

namespace vd::market_watch_placeholder {

void invokeAlertsDialog(const QString& /*symbol*/) {}

} // namespace vd::market_watch_placeholder
