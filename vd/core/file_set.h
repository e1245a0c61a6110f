// A set of files that is replaced all or nothing, even when the process is
// killed or the power fails half-way.
//
// A replacement is one transaction. The new files wait, flushed to disk,
// beside the old ones ("<name>.saving") or in the numbered subfolders of a
// staging folder; then a small commit marker that names the set's changes is
// written, flushed and renamed into place: that rename is the commit. Only
// then are the new files moved over the old ones (or the old ones removed),
// the folders flushed and the marker removed. Whoever finds the set later
// (the next load, the next replacement, the next start) settles it first: a
// committed marker has its moves finished (roll forward); new files without
// a marker are removed, and the old set stands.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vd {

class GuardedFolder;
class FileSetPlace;

class FileSet {
public:
    // Which files a commit marker may name.
    enum class Members {
        // Only the names given to the constructor.
        Listed,
        // Any plain file name of the folder: a folder whose every file is a
        // member (one file per favourites heading). Files written beside
        // their old ones and left by a killed replacement are then found by
        // their ending.
        WholeFolder,
    };

    // A set in one folder, replaced by replace(). `folder` ends with a
    // separator; `names` are the set's file names and `markerName` the
    // commit marker's, all plain names in that folder.
    FileSet(QString folder, QStringList names, QString markerName, Members members = Members::Listed);

    // A staged set, replaced by moveIn(): its new files wait in the
    // subfolders "1", "2", ... of `staging`, which also holds the marker
    // `markerName`. Every folder they go into lies below `base` (the
    // installation folder); the marker names those folders relative to it,
    // and a later settle() opens them from there through their guard. The
    // set lives no longer than `staging`.
    FileSet(const GuardedFolder& staging, QString base, QString markerName);

    // What a replacement came to.
    enum class Outcome {
        Replaced,
        // Failed before the commit: the old files stand untouched.
        NotReplaced,
        // Committed, but a move into place failed: the new set stands once
        // the next settle() has finished the moves, so the save is not lost.
        Committed,
    };

    // The new contents, one per name in order; none removes the file.
    // NotReplaced leaves errno set to the reason of the step that failed.
    Outcome replace(const std::vector<std::optional<QByteArray>>& contents) const;

    // A folder that staged files go into: its path below the base, and the
    // folder itself, opened through its guard.
    struct Destination {
        QString path;
        const GuardedFolder* folder;
    };
    // What a roll forward left undone or a settle found untrusted, for the
    // user.
    struct Report {
        // The entries not moved in, each "<entry>: <why>".
        QStringList leftOut;
        // Why a marker found was not trusted (its changes were discarded).
        QString refusedMarker;
    };
    // Moves every file of the staged subfolder k over its namesake in
    // `destinations[k - 1]`, for k rising, so that of two files of one name
    // bound for one folder the later stands. The staged files are on disk
    // already (the caller flushed them). With `report`, an entry that cannot
    // be moved in is left out, noted there, and the rest is finished (see
    // settle()).
    Outcome moveIn(const std::vector<Destination>& destinations, Report* report = nullptr) const;

    // What settle() would find.
    enum class State {
        // Nothing left of a replacement.
        Settled,
        // New files without a commit (or with a marker this program did
        // not write): settle() discards them.
        Uncommitted,
        // A commit whose moves settle() finishes.
        Committed,
    };
    State state() const;

    // Finishes a committed replacement or discards an unfinished one.
    // False when a step of the roll forward fails. Without `report` the roll
    // forward stops at an entry it cannot move in and the commit stands. With
    // it, an entry that cannot be moved in (a new file that is not a plain
    // file, a link or a folder put in its place, never moved; a destination
    // folder refused; a move that fails) is left where it is, noted in
    // `report`, and the rest of the commit is finished; a marker discarded is
    // noted there with the reason.
    bool settle(Report* report = nullptr) const;

    const QStringList& names() const { return m_names; }

private:
    // One change of a commit: a file of section 0 (the set's own folder)
    // replaced by the file written beside it, or removed; a file of section
    // k moved in from the staged subfolder k.
    struct Change {
        bool remove;
        int section;
        QString name;
    };
    // What a marker records: the changes and, for a staged set, the folder
    // of each section, relative to the base.
    struct Journal {
        std::vector<Change> changes;
        QStringList folders;
    };

    FileSetPlace home() const;
    Outcome commit(const Journal& journal, const std::vector<FileSetPlace>& destinations, Report* report) const;
    bool rollForward(const std::vector<Change>& changes, const std::vector<FileSetPlace>& destinations,
                     Report* report) const;
    void discardPending() const;
    // None when the marker names something outside the set; `why` then says
    // what.
    std::optional<Journal> readMarker(QString* why = nullptr) const;
    // Why `name` may not be a file of the set; empty when it may.
    QString memberRefusal(const QString& name) const;
    // The names of the files written beside their old ones that a discard
    // removes.
    QStringList pendingFiles() const;

    QString m_folder;
    QStringList m_names;
    QString m_markerName;
    Members m_members;
    const GuardedFolder* m_staging = nullptr;
    QString m_base;
};

} // namespace vd
