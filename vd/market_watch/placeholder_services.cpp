// PLACEHOLDERS for alert checking and screening, which are built with the
// alert conditions and the market view: until then the check after an import
// finds nothing to check, and there is no filter list or market list to
// empty. Replaced when those Parts arrive.
#include "vd/market_watch/modAlerts.h"
#include "vd/market_watch/modMarketWatch.h"

namespace vd::modAlerts {

void ALERTS_CheckAll() {}

} // namespace vd::modAlerts

namespace vd::modMarketWatch {

void SETUP_WatchLists() {}

} // namespace vd::modMarketWatch
