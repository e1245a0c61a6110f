// PLACEHOLDERS for the filter sets and the alerts dialog of the market watch:
// what the name input box needs of the filter sets and the alerts dialog that
// the market view opens, until they are built. Replaced, not extended, when
// they arrive.
#pragma once

#include <QString>
#include <QStringList>

namespace vd::market_watch_placeholder {

// The names of the stored filter sets of the current market, as stored
// (30 characters, padded with blanks), in file order: the first 30 bytes of
// each 4070-byte record of FilterSets.vdf in its FilterSetPath. No file, or
// one that cannot be read, gives no names.
QStringList storedFilterSetNames();

// CD_frmAlerts.Invoke: shows the alert conditions of `symbol`. Does nothing
// until the alerts dialog is built.
void invokeAlertsDialog(const QString& symbol);

} // namespace vd::market_watch_placeholder
