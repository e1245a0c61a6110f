// Files the update programs write into a guarded folder (an update folder,
// the launcher's undo folder, a level of the program folder): the new
// contents are written under a fresh temporary name beside the file (made
// with O_EXCL, never through a link, after whatever stood at that name was
// removed), flushed, renamed over the file in one step, and the folder is
// flushed; all through the open folder and the file steps of
// vd::seams().Files. When a step fails, the old file stands, the
// temporary name is removed and errno tells why the step failed.
#pragma once

#include "vd/core/guarded_folder.h"
#include "vd/core/posix_file.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace updater {

// The suffixes of the temporary names files are written under beside their
// own name before they are renamed into place: a copy ("<name>.copying")
// and a written text ("<name>.partial"). A file found under such a name was
// left by a writer that was stopped before its rename; it is never whole.
inline const QString kCopyingSuffix = QStringLiteral(".copying");
inline const QString kPartialSuffix = QStringLiteral(".partial");
bool isTemporaryName(const QString& name);
// Removes every plain file of the folder left under a temporary name, and
// makes the removals reach the disk; true when all went.
bool removeTemporaryFiles(const vd::GuardedFolder& folder);

// Copies the open file `source` over `toName` in `to` through the
// temporary name `temporaryName`, with the permission bits `mode`. On a
// failure errno is set and `failed`, when given, tells whether reading the
// source or writing the copy failed.
bool copyReplacing(int source, const vd::GuardedFolder& to, const QString& toName, const QString& temporaryName,
                   mode_t mode, vd::posix_file::CopySide* failed = nullptr);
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
