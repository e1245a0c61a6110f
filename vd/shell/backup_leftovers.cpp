/*
 * Empties the staging folder through a single guarded handle: the stray copy first, then the
 * remaining plain files. The folder is flushed only if the loop removed something.
 */
#include "vd/shell/backup_leftovers.h"

#include "vd/core/damaged_file.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"
#include "vd/core/posix_file.h"
#include "vd/shell/archive_placing.h"

#include <QFile>

#include <string>

namespace vd::shell {

void removeBackupLeftoversAtStart(const QString& stagingRoot)
{
    const GuardedFolder staging = GuardedFolder::openIfPresent(installationFolder(), stagingRoot);
    if (!staging.isOpen()) {
        if (!staging.refusal().isEmpty())
            damaged_file::reportUnusableFolder(staging,
                                               QStringLiteral("What a backup cut short left there is not removed."));
        return;
    }
    // Comes before the loop, because the loop also deletes the placing note that names this copy.
    removeStrayCopy(staging);
    // Something else at the restore's name was told when the restore was
    // settled, as left as it is.
    const QString restoreStaging = folders::lastLevel(folders::kRestoreStaging);
    bool removed = false;
    for (const std::string& entry : posix_file::entryNames(staging.descriptor())) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry));
        if (name != restoreStaging && !staging.isSubfolder(name))
            removed = staging.removeFile(name) || removed;
    }
    if (removed)
        staging.flush();
}

} // namespace vd::shell
