// A set of files in one folder that is replaced all or nothing, even when
// the process is killed or the power fails half-way.
//
// A replacement is one transaction. The new files are written beside the
// old ones ("<name>.saving") and flushed to disk; then a small commit marker
// that names the set's changes is written, flushed and renamed into place:
// that rename is the commit. Only then are the new files moved over the old
// ones (or the old ones removed), the folder flushed and the marker removed.
// Whoever finds the folder later (the next load, the next replacement)
// settles it first: a committed marker has its moves finished (roll
// forward); files written beside the old ones without a marker are removed,
// and the old set stands.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vd {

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

    // `folder` ends with a separator; `names` are the set's file names and
    // `markerName` the commit marker's, all plain names in that folder.
    FileSet(QString folder, QStringList names, QString markerName, Members members = Members::Listed);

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
    Outcome replace(const std::vector<std::optional<QByteArray>>& contents) const;

    // Finishes a committed replacement or discards an unfinished one.
    // False when a step of the roll forward fails.
    bool settle() const;

    // The path of the file written beside `name` before it replaces it.
    QString pendingPath(const QString& name) const;
    QString markerPath() const { return m_folder + m_markerName; }
    const QStringList& names() const { return m_names; }

private:
    bool rollForward(const QStringList& changes) const;
    void discardPending() const;
    // The marker's changes: "+name" moves the pending file in, "-name" removes
    // the file. None when the marker names something outside the set.
    std::optional<QStringList> readMarker() const;
    bool isMember(const QString& name) const;
    // The files written beside their old ones that a discard removes.
    QStringList pendingFiles() const;

    QString m_folder;
    QStringList m_names;
    QString m_markerName;
    Members m_members;
};

} // namespace vd
