// The launcher's undo record for the patch being applied, so that a patch
// that fails midway leaves the installation as it was. Before an
// instruction changes, replaces or removes a file, a copy of the file is kept
// in the undo folder; files and folders the patch creates are noted. The
// journal (one line per step, rewritten atomically after each) lives in the
// same folder; when the launcher dies midway it is still there at the next
// start, which rolls it back.
//
// A journal is acted on only when every path it names is one the
// instructions could reach, and every kept copy lies in the undo folder; a
// journal that names anything else was not written by the launcher. It is
// refused whole: moved into the folder "Refused" below the undo folder, and
// reported.
#pragma once

#include "updater/vendrel/instruction_paths.h"

#include "vd/core/guarded_folder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vendrel {

class UndoJournal {
public:
    explicit UndoJournal(PatchFolders folders);

    // True when a journal of an unfinished patch is on disk.
    bool pending() const;
    // Starts the record of a new patch (an empty journal).
    void begin();
    // Before `path` is changed, replaced or removed: keeps a copy of it
    // (once per patch), or notes that the patch creates it when it does
    // not exist yet.
    void beforeWrite(const QString& path);
    // After the patch created the folder `path`.
    void folderCreated(const QString& path);
    // Puts back every kept file and removes everything the patch created,
    // newest step first; then forgets the record. A record that names a path
    // outside is set aside and reported instead, and nothing is touched.
    // Throws when the undo folder is a link or another user's.
    void rollBack();
    // The patch went through: the record and its copies go.
    void commit();

private:
    // The undo folder, opened at its first use; throws its refusal.
    const vd::GuardedFolder& folder() const;
    // The path of `name` in the undo folder, reached through the open folder.
    QString inFolder(const QString& name) const;
    void append(const QString& line);
    void clearFolder() const;
    bool flushKeptCopy(const QString& name) const;
    // The first path of the record that the launcher would never have written
    // there, or nothing when every line is sound.
    std::optional<QString> foreignPathIn(const QList<QStringList>& steps) const;
    bool isKeptCopy(const QString& path) const;
    void setAside(const QString& foreignPath);

    PatchFolders m_folders;
    QString m_folder; // the undo folder's path, ending in "/", as the record names it
    mutable vd::GuardedFolder m_undo;
    QStringList m_lines;
    QStringList m_seen;
};

} // namespace vendrel
