// Alerts of subsystem 12: the priority symbol list, and the check of every
// symbol's alert conditions after an import.
#pragma once

#include "vd/portfolio/portfolio_records.h"

#include <QList>
#include <QStringList>

namespace vd::modAlerts {

// The priority symbols of the current market: slot 0 empty, then the
// trimmed symbols of the portfolios' current holdings (with
// `includeCurrent`) and prior holdings (with `includePrior`) in holding
// order, then the symbols of the watch lists named in slots 1 to m of
// `watchLists` whose files exist. Each symbol appears once, where it first
// occurs (compared without surrounding blanks, letter case counting).
// Leaves the last list loaded in the working watch list.
QStringList PRIORITY_SYMBOL(bool includeCurrent, bool includePrior, const QStringList& watchLists);

// PRIORITY_SYMBOL as the settings configure it: the holdings flags and the
// current market's priority watch-list names (SymbolPriority, first to
// tenth, those that are set).
QStringList configuredPrioritySymbols();

// The same for the holdings of the given portfolios (entries 1 to n).
QStringList prioritySymbols(const PortfolioListType& portfolioList, bool includeCurrent, bool includePrior,
                            const QStringList& watchLists);

// Checks the alert conditions of every symbol with an information file.
// (Defined in placeholder_services.cpp until alert checking is built.)
void ALERTS_CheckAll();
// Checks the alert conditions of one symbol on its stored prices (which
// may refill LoadedPrices: a caller that edited them writes them first).
// (Defined in placeholder_services.cpp until alert checking is built.)
void ALERTS_Check(const QString& symbol);

} // namespace vd::modAlerts
