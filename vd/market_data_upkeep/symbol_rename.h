// Giving a stored symbol of the current market a new symbol: its
// information and price files, and every watch list and chart set of the
// market that names it. File work without widgets; the rename dialog runs
// the steps in order and adds the holdings in memory between them.
//
// Symbols are given without surrounding blanks and are compared exactly,
// letter case counting. A new symbol is used as given (not upper-cased).
// An error that leaves a file unreadable or unwritten raises a fatal error;
// what earlier steps wrote stays written, and every file is replaced whole
// and atomically, so none is left half written.
#pragma once

#include <QString>

#include <optional>

namespace vd::symbol_rename {

// True when `newSymbol` names other files than `oldSymbol` and already has a
// price or information file, which the rename would replace or take over.
bool replacesStoredFiles(const QString& oldSymbol, const QString& newSymbol);

// The information file: old's record (a blank one when old has none) with
// the new symbol and `newName` (cut to 100 characters) is written as new's
// file, then old's file is deleted. The price file, when old has one, is
// moved to new's name unchanged. When new names the same file as old (the
// same symbol, or a case variant where the file system ignores case), that
// file is kept: nothing is deleted and the price file stays in place.
void renameStoredFiles(const QString& oldSymbol, const QString& newSymbol, const QString& newName);

// The chart item text (symbol, " - ", short name, " (", options, ")") for
// the new symbol, or none when its first word is not `oldSymbol`. The text
// is split at every blank; it becomes new + " -" followed by the third and
// later parts, each after one blank: "ABC - MA (20 days)" gives
// "XYZ - MA (20 days)".
std::optional<QString> renamedChartItemText(const QString& itemText, const QString& oldSymbol,
                                            const QString& newSymbol);

// Every watch-list file (".vdl") of `folder`: each entry that is `oldSymbol`
// becomes `newSymbol`. Every chart-set file (".vdc") of `folder`: each item
// of `oldSymbol` is renamed. Only files with a change are rewritten; the
// other files of the folder are not touched. Return the files rewritten.
int renameInWatchLists(const QString& folder, const QString& oldSymbol, const QString& newSymbol);
int renameInChartSets(const QString& folder, const QString& oldSymbol, const QString& newSymbol);

} // namespace vd::symbol_rename
