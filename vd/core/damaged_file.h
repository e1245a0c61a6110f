// What a reader does with a file it cannot take as written: a file whose
// record count lies beyond what the reader can hold is set aside unread, and
// a stored value that fails the check its dialog applies is not used. Either
// way the user is told once which file and what was refused; nothing stored
// ends the program.
#pragma once

#include "vd/core/ole_date.h"

#include <QString>
#include <QStringList>

namespace vd {
class FileSet;
class GuardedFolder;
}

namespace vd::damaged_file {

// Why the file at `path` could not be opened: a link or a folder standing at
// its name is named as such, anything else by the system's reason for
// `error` (the errno of the failed open).
QString openRefusal(const QString& path, int error);

// Tells the user, once a run, that the folder its guard refused (a link or
// a file where a folder stands, a folder open to others) is left as it is,
// and what follows (`consequence`): a place error (unusable_place.h) that
// the reader tells and reads on past, as are the two below. A file met
// later in that folder is told as the folder, so not again.
void reportUnusableFolder(const GuardedFolder& folder, const QString& consequence);

// Tells the user, once a run, that the file at `path` was left unread
// because it could not be opened (`error`), and what becomes of its data
// (`consequence`). The file, link or folder stays as it is. A file whose
// folder is refused is told as that folder, once for every file in it.
void reportUnopened(const QString& path, int error, const QString& consequence);
// The same for a file that could not be written.
void reportUnwritten(const QString& path, int error, const QString& consequence);

// "The file <path> cannot be opened and was not read: <cause>." and "The
// file <path> cannot be written: <cause>.", the causes as openRefusal gives
// them: for a problem listed with others rather than told in a box.
QString unopenedText(const QString& path, int error);
QString unwrittenText(const QString& path, int error);

// ".damaged-<date and time of `now`>", with a counter added when a file of
// `names` in `folder` already carries it: the suffix under which damaged
// files are kept beside themselves.
QString freeSuffix(const QString& folder, const QStringList& names, OleDate now);

// Renames the damaged file at `path` beside itself under a dated ".damaged"
// name, so that the reader does not meet it again and its bytes are kept,
// and tells the user which file was set aside, why (`reason`) and where it is
// now. Returns the new path; empty when the file could not be moved (the
// user is told that too, and the caller still does not read it).
QString setAside(const QString& path, const QString& reason);

// Settles the interrupted save of `set`, whose commit marker is at
// `marker`. A folder at the marker's name, which no save of this program
// makes, is set aside as a damaged file (the user told) and the set settled
// again. False when it still cannot be settled.
bool settleSettingAsideMarker(const FileSet& set, const QString& marker);

// True the first time in a run that the stored `value` of `file` is
// refused, false every later time: a refusal is told once. While the user's
// action a ToldAtAction spans runs, true the first time in that action.
bool firstRefusal(const QString& file, const QString& value);

// Tells the user, once per file and value in a run, that the stored text of
// `value` in `file` was refused and what is used in its place.
void reportRefusedValue(const QString& file, const QString& value, const QString& stored, const QString& used);

} // namespace vd::damaged_file
