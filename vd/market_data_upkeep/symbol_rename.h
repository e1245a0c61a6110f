// Giving a stored symbol of the current market a new symbol: its
// information and price files, and every watch list and chart set of the
// market that names it. File work without widgets; the rename dialog renames
// the holdings in memory once every file is in place.
//
// Symbols are given without surrounding blanks and are compared exactly,
// letter case counting. A new symbol is used as given (not upper-cased).
#pragma once

#include <QString>

#include <optional>

namespace vd::symbol_rename {

// True when `newSymbol` names other files than `oldSymbol` and already has a
// price or information file, which the rename would replace or take over.
bool replacesStoredFiles(const QString& oldSymbol, const QString& newSymbol);

// Renames `oldSymbol` to `newSymbol` in the files, as one unit. Every file
// is read before any is changed; what is new is written before what is old
// is removed: new's information file (old's record, a blank one when old
// has none, with the new symbol and `newName` cut to 100 characters), new's
// price file (a copy of old's, when old has one), the watch lists (".vdl")
// and chart sets (".vdc") that name old, then old's information and price
// files are removed. Only the lists and sets with a change are rewritten.
// When new names the same file as old (the same symbol, or a case variant
// where the file system ignores case), that file is kept: nothing is
// removed and the price file stays in place. A step refused raises a place
// error (unusable_place.h) once every file the rename had changed is put
// back as it was.
void renameInFiles(const QString& oldSymbol, const QString& newSymbol, const QString& newName);

// The chart item text (symbol, " - ", short name, " (", options, ")") for
// the new symbol, or none when its first word is not `oldSymbol`. The text
// is split at every blank; it becomes new + " -" followed by the third and
// later parts, each after one blank: "ABC - MA (20 days)" gives
// "XYZ - MA (20 days)".
std::optional<QString> renamedChartItemText(const QString& itemText, const QString& oldSymbol,
                                            const QString& newSymbol);

} // namespace vd::symbol_rename
