// PLACEHOLDERS for the filter sets and the alerts dialog of the market watch:
// what the name input box needs of the filter sets, the alerts dialog that
// the market view opens, and the operator conversions of the filter
// conditions that the stock information wizard's alerts use, until they are
// built. Replaced, not extended,
// when they arrive.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vd::market_watch_placeholder {

// The names of the stored filter sets of the current market, as stored
// (30 characters, padded with blanks), in file order: the first 30 bytes of
// each 4070-byte record of FilterSets.vdf in its FilterSetPath. No file, or
// one that cannot be read, gives no names.
QStringList storedFilterSetNames();

// CD_frmAlerts.Invoke: shows the alert conditions of `symbol`. Does nothing
// until the alerts dialog is built.
void invokeAlertsDialog(const QString& symbol);
// Shows the filter designer MARKET_frmFilterDesigner; nothing until screening is built.
void showFilterDesigner();
// modMarketWatch.VIEW_WatchList: opens the list in the market view; nothing
// until screening is built.
void VIEW_WatchList(const QString& name);

// modMarketWatch.ConvertOperatorToInteger and ConvertIntegerToOperator, until
// the filter conditions are built: "=" 0, "<>" 1, ">" 2, ">=" 3, "<" 4,
// "<=" 5; any other text gives 0 and any other code the empty text.
std::int16_t ConvertOperatorToInteger(const QString& text);
QString ConvertIntegerToOperator(std::int16_t code);

} // namespace vd::market_watch_placeholder
