// Folder listings and the file-exists test used throughout the program.
#pragma once

#include <QString>
#include <QStringList>

namespace vd::modFileManip {

// Appends the names of the files of `folder` (file names only, never
// folders) to `names`, which is kept as it was when there are none. Hidden
// files are listed only with `includeHidden`; there are no system files here,
// so `includeSystem` changes nothing. Returns the number of names found.
int FilesToArray(const QString& folder, bool includeHidden, bool includeSystem, QStringList& names);

// True when `path` names a plain, visible file; a path with the wildcards
// "*" or "?" in its file name is found when any such file matches it.
// Folders and hidden files are not found; an empty path is not found.
bool FileExists(const QString& path);

// The path at which copyReplacing writes the copy of `target` before the
// copy takes the target's place: beside it, under a longer name.
QString copyingPath(const QString& target);

// Copies `source` over `target`. The copy is written beside the target
// first, flushed to disk, renamed over it in one step and the folder
// flushed, so a failure, a kill or a power cut keeps the old target or the
// new one whole. Throws
// std::runtime_error ("Path/File access error: <target>" when the copy
// cannot be made, "Permission denied: <target>" when it cannot take the
// target's place).
void copyReplacing(const QString& source, const QString& target);

// When `source` exists (FileExists), copies it to `target` (copyReplacing)
// and deletes the source; nothing otherwise. Throws std::runtime_error when
// a step fails.
void MOVE_File(const QString& source, const QString& target);

} // namespace vd::modFileManip
