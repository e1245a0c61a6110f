// The launcher's undo record for the patch being applied, so that a patch
// that fails midway leaves the installation as it was. Before an
// instruction changes, replaces or removes a file, a copy of the file is kept
// in the undo folder; files and folders the patch creates are noted. The
// journal (one line per step, rewritten atomically after each) lives in the
// same folder; when the launcher dies midway it is still there at the next
// start, which rolls it back.
#pragma once

#include <QString>
#include <QStringList>

namespace vendrel {

class UndoJournal {
public:
    explicit UndoJournal(QString folder);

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
    // newest step first; then forgets the record.
    void rollBack();
    // The patch went through: the record and its copies go.
    void commit();

private:
    QString journalPath() const;
    void append(const QString& line);
    void clearFolder() const;

    QString m_folder; // ends in "/"
    QStringList m_lines;
    QStringList m_seen;
};

} // namespace vendrel
