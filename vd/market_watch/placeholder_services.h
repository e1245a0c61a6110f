// PLACEHOLDER for the alerts dialog that the market view opens, until it is
// built. Replaced, not extended, when it arrives.
#pragma once

#include <QString>

namespace vd::market_watch_placeholder {

// CD_frmAlerts.Invoke: shows the alert conditions of `symbol`. Does nothing
// until the alerts dialog is built.
void invokeAlertsDialog(const QString& symbol);

} // namespace vd::market_watch_placeholder
