// PLACEHOLDER for the filter sets of the market watch: what the name input
// box needs of them until filter sets are built. Replaced, not extended,
// when they arrive.
#pragma once

#include <QStringList>

namespace vd::market_watch_placeholder {

// The names of the stored filter sets of the current market, as stored
// (30 characters, padded with blanks), in file order: the first 30 bytes of
// each 4070-byte record of FilterSets.vdf in its FilterSetPath. No file, or
// one that cannot be read, gives no names.
QStringList storedFilterSetNames();

// CD_frmAlerts.Invoke: shows the symbol's alerts dialog. Does nothing until
// the alerts dialog is built.
void invokeAlerts(const QString& symbol);

} // namespace vd::market_watch_placeholder
