// Files the update programs write into a guarded folder (an update folder,
// the launcher's undo folder, a level of the program folder): the new
// contents are written under a fresh temporary name beside the file (made
// with O_EXCL, never through a link, after whatever stood at that name was
// removed), flushed, renamed over the file in one step, and the folder is
// flushed; all through the open folder and the file steps of
// vd::seams().Files. When a step fails, the old file stands and the
// temporary name is removed.
#pragma once

#include "vd/core/guarded_folder.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace updater {

// Copies the open file `source` over `toName` in `to` through the
// temporary name `temporaryName`, with the permission bits `mode`.
bool copyReplacing(int source, const vd::GuardedFolder& to, const QString& toName, const QString& temporaryName,
                   mode_t mode);
// The same for the plain file `fromName` of `from`.
bool copyReplacing(const vd::GuardedFolder& from, const QString& fromName, const vd::GuardedFolder& to,
                   const QString& toName, const QString& temporaryName, mode_t mode);
// Writes `bytes` over `name` in `folder` the same way.
bool writeReplacing(const vd::GuardedFolder& folder, const QString& name, const QString& temporaryName,
                    const QByteArray& bytes);
// The permission bits of the plain file `name` in `folder`; nothing when it
// is not one.
std::optional<mode_t> plainFileMode(const vd::GuardedFolder& folder, const QString& name);

} // namespace updater
