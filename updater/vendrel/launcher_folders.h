// The folders the launcher uses below the program folder, and whether it
// may use them. Each is looked at once at the start, level by level and
// never through a link (see vd/core/guarded_folder.h): one that stands as a
// link (to a folder or to nowhere) or a file, that another user owns or
// others may write, or that cannot be written, is not used at all, so that
// nothing is applied, finished or undone through it.
#pragma once

#include "vd/core/installation_folders.h"

#include <QString>
#include <QStringList>

#include <array>

namespace vendrel {

// Parents first: the data folder holds the running-instance markers, the
// update folder the downloaded patches, its work folder the patch being
// unpacked and its undo folder the record of the patch being applied.
inline constexpr std::array<const char*, 4> kLauncherFolders = {
    vd::folders::kData, vd::folders::kUpdate, vd::folders::kUpdateWork, vd::folders::kUpdateUndo};

// Why each folder of kLauncherFolders below `programFolder` may not be
// used, one sentence each; empty when all may. A folder that does not exist
// is no refusal (the launcher makes it when it needs it), and one below a
// refused folder is told as that folder.
QStringList unusableLauncherFolders(const QString& programFolder);

} // namespace vendrel
