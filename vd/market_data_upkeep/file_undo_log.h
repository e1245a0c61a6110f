// The files an action of several files changes, each kept as it stood
// before the action's first change of it: when a later step is refused,
// every file the action already wrote or removed is put back as it was, so
// that the action leaves all its files as they were or all of them changed.
//
// A file is kept whole in memory (its bytes, or that nothing stood at its
// name) before it is changed; putting it back replaces it whole and
// atomically, or removes what the action made.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vd {

class FileUndoLog {
public:
    // Keeps `path` as it stands now, once: call it before the action's
    // first change of the file. A file that cannot be read raises a place
    // error (unusable_place.h) that says `notDone`; nothing was changed by
    // this call.
    void keep(const QString& path, const QString& notDone);

    // Puts every kept file that changed back, the latest kept first. The
    // files that could not be put back (each shown by its path); the others
    // are as they were when kept.
    QStringList putBack() const;

private:
    struct Kept {
        QString path;
        std::optional<QByteArray> bytes; // none: nothing stood at the name
    };
    static bool standsAsKept(const Kept& kept);

    std::vector<Kept> m_kept;
};

} // namespace vd
