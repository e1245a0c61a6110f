// The launcher's own file steps. The program folder is opened once, as the
// top; every file an instruction or a roll-back names below it is reached
// level by level from there, each level a real folder of this user that no
// one else may write, never through a link; the step then acts in the open
// folder of the last level. A link swapped in for a level while a patch runs
// therefore leads nowhere: the next step that needs the level is refused.
//
// Files are written there as updater/guarded_files.h writes them.
#pragma once

#include "updater/guarded_files.h"
#include "vd/core/guarded_folder.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace vendrel {

// A file below the program folder: the open folder that holds it and its
// name there, or why a level on the way cannot be used.
struct ProgramEntry {
    const vd::GuardedFolder& folder() const { return top ? *top : level; }
    bool reached() const { return refusal.isEmpty(); }

    QString name;
    QString refusal;
    bool missing = false; // a level does not exist, so neither does the file
    vd::GuardedFolder level; // the folder below the top that holds it
    const vd::GuardedFolder* top = nullptr; // or the program folder itself
};

class ProgramFolder {
public:
    explicit ProgramFolder(const QString& path);

    bool isOpen() const { return m_top.isOpen(); }
    const vd::GuardedFolder& top() const { return m_top; }

    // The entry `relative` ("Help/new.txt", "/" between levels), each level
    // opened from the last; a missing level is refused, or made (never
    // writable by others) when `makeLevels`.
    ProgramEntry entry(const QString& relative, bool makeLevels = false) const;

private:
    vd::GuardedFolder m_top;
};

// A relative name below the program folder as the launcher records it:
// "/" between levels, no empty, "." or ".." level; nothing when `relative`
// is not one.
std::optional<QString> programFileName(const QString& relative);

} // namespace vendrel
