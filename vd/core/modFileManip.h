// Folder listings and the file-exists test used throughout the program.
#pragma once

#include "vd/core/guarded_folder.h"

#include <QString>
#include <QStringList>

namespace vd::modFileManip {

// Appends the names of the files of `folder` (file names only, never
// folders) to `names`, which is kept as it was when there are none. Hidden
// files are listed only with `includeHidden`; there are no system files here,
// so `includeSystem` changes nothing. Returns the number of names found.
int FilesToArray(const QString& folder, bool includeHidden, bool includeSystem, QStringList& names);

// The names, before `extension`, of those of `fileNames` that end in it (in
// that case), in their order. A name that is blank once trimmed names no
// stored list or symbol and is left out.
QStringList namesBefore(const QStringList& fileNames, QLatin1StringView extension);

// True when `path` names a plain, visible file; a path with the wildcards
// "*" or "?" in its file name is found when any such file matches it.
// Folders and hidden files are not found; an empty path is not found.
bool FileExists(const QString& path);

// The name beside `target` under which copyReplacing places a whole copy
// before it takes the target's place (and writes it, where the file system
// cannot make a file without a name).
QString copyingPath(const QString& target);

// Copies `source` over `target`. The copy is written in the target's
// folder as a file without a name (where the file system allows), flushed
// to disk, then given the target's name when nothing stands there, or
// placed beside it and renamed over it in one step; the folder is flushed.
// A failure, a kill or a power cut keeps the old target or the new one
// whole, and only a kill between the naming and the rename leaves the
// copy beside the target. The target's folder must lie in the installation
// (see GuardedFolder::reach) unless `place` says the user chose it. A step
// that fails raises a place error (unusable_place.h) naming the source that
// cannot be read, or the target (or its folder) that cannot be written, and
// the cause; it ends with `notDone`.
void copyReplacing(const QString& source, const QString& target,
                   GuardedFolder::Place place = GuardedFolder::Place::Installation, const QString& notDone = {});

// Removes the file (or link, never followed) at `path`, through its folder
// opened through its guard below the installation, so that a link at any
// level of the folder removes nothing outside it. A missing file counts as
// removed; false when it cannot be removed.
bool removeFile(const QString& path);

} // namespace vd::modFileManip
