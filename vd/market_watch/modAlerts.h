// Alerts of the market watch: the priority symbol list, and the alert check,
// which evaluates the conditions in a symbol's information record and keeps
// the result in the record's three alert flags (alerts active, the flag
// every check clears, alerts defined).
//
// The check reads values through the screening run's view of the indicator
// registry and reports through the market list's progress interface, so that
// tests can replace both. The check with the program's services is in
// modAlerts_program.h, with the program's windows.
#pragma once

#include "vd/market_watch/modMarketWatch.h"
#include "vd/market_watch/screening_run.h"
#include "vd/portfolio/portfolio_records.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>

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

struct AlertServices {
    modMarketWatch::ScreeningIndicators& indicators;
    // Adds a message to the exception list.
    std::function<void(const QString&)> addException;
};

struct AlertCheckAllServices {
    AlertServices check;
    // The progress window with its bar, and a turn of the message loop.
    modMarketWatch::ListBuildProgress& progress;
    // Makes the import window again the only window that takes input.
    std::function<void()> returnInputToImport;
};

// Whether a condition holds for `symbol`: -1 when it does, 0 when it does
// not, cannot be computed or has an operator code outside 0 to 5. The texts
// may carry the padding of their fields. An operand is an indicator's short
// name, " (", its options and ")"; operand 2 may also be a number in the
// user's format. A first value that is not a number adds "[ALERT UNCHECKED] "
// with the condition and the value, and the second is then not evaluated; a
// second value that is not a number adds "[ALERT EXCLUDED] " and the value.
// A condition whose options the item's dialog refuses is not evaluated: it
// does not hold, and "[ALERT REFUSED] " with the condition, the symbol's
// information file and the dialog's message is added once a run.
std::int16_t evaluateCondition(const QString& symbol, const QString& operand1, std::int16_t filterOperator,
                               const QString& operand2, const AlertServices& services);

// Sets the flags of the symbol's information record from its conditions,
// slot 0 to 9: alerts defined when any slot is in use, alerts active when
// one holds (the slots after it are not evaluated), the second flag 0. The
// record is written back to the file the symbol names (whatever symbol the
// record itself holds) unless that file already holds exactly those bytes,
// so a symbol without an information file gets one. The Triggered flags of
// the slots are left as stored.
void checkSymbol(const QString& symbol, const AlertServices& services);

// checkSymbol for every symbol of the current market's information folder
// ("_" + symbol + ".vdi", in the order the folder lists them), behind the
// progress window, then hands the input back to the import window. The
// changed files are flushed to the disk together, each still replaced in
// one step, so that a kill leaves every file old or new. An empty
// folder shows no window; other files, and a stray "_.vdi" that names no
// symbol, are skipped without a step of the bar.
void checkAllSymbols(const AlertCheckAllServices& services);

} // namespace vd::modAlerts
