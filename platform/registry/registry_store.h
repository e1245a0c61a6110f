// The one registry store of this process, kept in step with its file, which
// other processes (the main program, the launcher, the downloader, the
// libraries' self-registration) read and change at the same time.
//
// - A read looks at the file first and loads it again when another process
//   has replaced it since the last look.
// - A change takes the exclusive lock of the file (a lock file beside it),
//   brings the contents up to date, applies itself, and replaces the file
//   atomically: the new text goes to a temporary file in the same folder,
//   which is flushed to disk and renamed over the old one. Readers never see
//   half a file, and no change of another process is lost.
// - A file that cannot be read or understood is moved aside under a new name
//   ending in ".bad", this is said once on standard error and kept for the
//   program to show (takeDamageReports), and the store starts empty. A
//   program is never stopped by its registry file.
#pragma once

#include "platform/registry/registry_tree.h"

#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <optional>

namespace platform::registry::detail {

// What a change did: its return code, and whether it changed the tree (only
// then is the file written).
struct ChangeResult {
    LONG code = ERROR_SUCCESS;
    bool changed = false;
};

class RegistryStore {
public:
    static RegistryStore& instance();

    // Runs `read` on the current contents and returns its result.
    LONG read(const std::function<LONG(const RegistryTree&)>& read);
    // Runs `change` on the current contents under the file lock and saves the
    // file when the change reports one; a failed save gives ERROR_CANTWRITE
    // and leaves the file (and so the store) as it was.
    LONG change(const std::function<ChangeResult(RegistryTree&)>& change);
    // The messages about damaged files set aside since the last call.
    QStringList takeDamageReports();
    // Why the latest failed save failed, in the system's words; empty when
    // none has failed.
    QString lastSaveFailure();
    // Removes, under the file lock, the temporary copy of a save that a
    // kill stopped.
    void removeInterruptedSave();

    // Tells a file apart from the one it replaced: an atomic replacement
    // always brings a new inode, an edit in place a new time or size.
    struct FileIdentity {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        long long changedNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };

private:
    RegistryStore() = default;

    void followPath();
    void refresh(bool holdingFileLock);
    void load(bool holdingFileLock);
    void setAside(const FileIdentity& damaged, const QString& reason);
    bool save();
    bool writeTemporary(const QByteArray& temporary);
    QByteArray temporaryPath() const;

    std::mutex m_mutex;
    QString m_path;
    bool m_loaded = false;
    FileIdentity m_identity;
    RegistryTree m_tree;
    std::optional<FileIdentity> m_reportedDamage; // a damaged file that could not be moved aside
    QStringList m_damageReports;
    QString m_saveFailure;
};

} // namespace platform::registry::detail
