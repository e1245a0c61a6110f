// The launcher's undo record for the patch being applied, so that a patch
// that fails midway leaves the installation as it was, and the point at
// which a patch counts done. Before an instruction changes, replaces or
// removes a file, a copy of the file is kept in the undo folder; files and
// folders the patch creates are noted. The journal (one line per step,
// rewritten atomically after each) lives in the same folder and names every
// file by its relative name below the program folder; every step on the
// program folder goes through its open folders (see program_folder.h).
//
// Once every instruction ran, the patch's completion (its name and the
// revision it brings) is added to the journal in one rewrite: that is the
// commit. When the launcher dies before it, the next start rolls the patch
// back; after it, the next start finishes it (removes the patch file and
// records the revision) and never applies it again.
//
// A journal is acted on only when every name it holds is a relative name
// below the program folder outside the undo folder, and every kept copy a
// plain file of the undo folder; a journal that holds anything else was not
// written by the launcher (or by an earlier version of it), and neither was
// a link or folder at the journal's name. It is refused whole: moved into
// the folder "Refused" below the undo folder, and reported once with the
// reason.
#pragma once

#include "updater/vendrel/instruction_paths.h"
#include "updater/vendrel/program_folder.h"

#include "vd/core/guarded_folder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vendrel {

// A patch whose instructions all ran: the file to remove from the update
// folder and the revision value to record (none for a file of no series).
struct PatchCompletion {
    QString patch;
    QString revisionName; // "Revision_P", "Revision_H" or empty
    qint64 revision = 0;
};

// The completion line as the journal on disk holds it, before what it names
// is checked against the update folder and the recorded revisions.
struct RecordedCompletion {
    QString patch;
    QString revisionName;
    QString revision;
};

class UndoJournal {
public:
    explicit UndoJournal(PatchFolders folders);

    // The program folder the journal's names are below, opened once.
    const ProgramFolder& programFolder() const { return m_program; }

    // True when a journal of an unfinished patch is on disk.
    bool pending() const;
    // Starts the record of a new patch (an empty journal). A journal that
    // cannot be written (a full disk), here and at every later step, raises
    // its place error and leaves the record on disk as it was.
    void begin();
    // Before the file `name` of `folder`, whose relative name below the
    // program folder is `relative`, is changed, replaced or removed: keeps
    // a copy of it (once per patch), or notes that the patch creates it when
    // it does not exist yet. Throws when it is not a plain file.
    void beforeWrite(const QString& relative, const vd::GuardedFolder& folder, const QString& name);
    // After the patch created the folder `relative`.
    void folderCreated(const QString& relative);
    // The commit: the patch counts done from here on.
    void complete(const PatchCompletion& completion);
    // The completion the journal on disk records; nothing when it records
    // none (or is not sound, which rollBack() then says).
    std::optional<RecordedCompletion> recordedCompletion();
    // Sets the journal aside without acting on it and says why (`why`
    // completes "The record of an unfinished update ").
    void refuse(const QString& why);
    // With no journal on disk: removes what a launcher stopped while it
    // cleared the record of a finished patch left in the undo folder (kept
    // copies, temporary names). Nothing when the folder cannot be used.
    void clearLeftovers();
    // Puts back every kept file and removes everything the patch created,
    // newest step first; then forgets the record. A file whose folder cannot
    // be reached any more (a level made a link, say) is left alone and named
    // in one message. A record that is not sound is set aside and reported
    // instead, and nothing is touched. Throws when the undo folder is a link
    // or another user's.
    void rollBack();
    // The patch went through, or was finished: the record and its copies go.
    void commit();

private:
    // The undo folder, opened at its first use; throws its refusal.
    const vd::GuardedFolder& folder() const;
    void append(const QString& line);
    void clearFolder() const;
    // The steps of the journal on disk; nothing when there is none.
    std::optional<QList<QStringList>> readSteps() const;
    // Why the record is not one the launcher wrote (completing "The record
    // of an unfinished update "), or nothing when every line is sound.
    std::optional<QString> refusalOf(const QList<QStringList>& steps) const;
    // The same for one relative name below the program folder.
    std::optional<QString> nameRefusal(const QString& relative) const;
    // Moves the journal into "Refused" and says why (`why` completes "The
    // record of an unfinished update ").
    void setAside(const QString& why);
    // Undoes one step; false when its file could not be reached.
    bool undo(const QStringList& step) const;

    PatchFolders m_folders;
    ProgramFolder m_program;
    QString m_folder; // the undo folder's path, ending in "/", for messages
    QString m_undoRelative; // the undo folder below the program folder
    mutable vd::GuardedFolder m_undo;
    QStringList m_lines;
    QStringList m_seen;
};

} // namespace vendrel
