// The files a user's action changes, each kept as it stood before the
// action's first change of it: when a later step of the action is refused,
// every file the action already wrote or removed is put back as it was, so
// that the action leaves its files all as they were or all changed.
//
// A file is kept whole in memory (its bytes, or that nothing stood at its
// name) before it is changed; putting it back replaces it whole and
// atomically, or removes what the action made. A user's action holds one
// (user_action.h): its callers keep files through keepFileForAction().
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vd {

class FileUndoLog {
public:
    // Keeps `path` as it stands now, once. A file that cannot be read
    // raises its place error (unusable_place.h) that says `notDone`;
    // nothing was changed by this call.
    void keep(const QString& path, const QString& notDone);

    // Puts every kept file back, the latest kept first, and forgets those
    // put back. The files that could not be put back (each shown by its
    // path), which it keeps for a later putBack(); the others are as they
    // were when kept.
    QStringList putBack();
    // Takes over the files `later` keeps, after its own: put back before them.
    void append(FileUndoLog&& later);

    bool empty() const { return m_kept.empty(); }

private:
    struct Kept {
        QString path;
        std::optional<QByteArray> bytes; // none: nothing stood at the name
    };
    static bool standsAsKept(const Kept& kept);

    std::vector<Kept> m_kept;
};

} // namespace vd
