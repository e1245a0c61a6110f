// The rules of the two watch-list windows, without widgets: what the
// editor's Add does with the typed symbol, which files of the watch-list
// folder the manager lists and under what name, and when its rename moves a
// file.
#pragma once

#include <QString>
#include <QStringList>

namespace vd::watch_list_rules {

enum class Addition {
    Add,           // append the typed symbol, trimmed
    Nothing,       // the box is empty: nothing to add, nothing said
    Full,          // the list holds 100 symbols already
    AlreadyListed, // the symbol is listed (compared trimmed, letter case counting)
};
// `listed` are the texts of the editor's rows, in order.
Addition checkAddition(const QStringList& listed, const QString& typed);

// The names shown for the folder's files that end exactly in ".vdl": each
// file name without those four characters, turned back from its file-name
// form, in the order given.
QStringList shownListNames(const QStringList& fileNames);

// Whether the rename box's answer (in file-name form) moves the list's file.
// A cancelled box answers with the shown name it was given, which differs
// from the file-name form when the name holds a reserved character; neither
// it nor the current file-name form, nor an empty answer, moves anything.
bool renameMoves(const QString& answer, const QString& shownName, const QString& fileNameForm);

} // namespace vd::watch_list_rules
