// A backup's archive placed in the folder the user chose. The whole copy is
// named beside an archive it replaces and then renamed over it; a kill
// between the two would leave that copy in the user's folder. So the name
// being placed is noted in the staging folder while the copy runs, and the
// next backup or start removes the copy a kill left.
#pragma once

#include <QString>

namespace vd {
class GuardedFolder;
}

namespace vd::shell {

// Notes that the archive `target` (a full path the user chose) is being
// placed; the note reaches the disk before the copy begins. A note that
// cannot be written is a place error (unusable_place.h) ending in `notDone`.
void notePlacing(const GuardedFolder& staging, const QString& target, const QString& notDone);
// Removes the note once the archive is in place.
void forgetPlacing(const GuardedFolder& staging);
// Removes the copy that a placing cut short left beside its archive, if
// any, and the note. Only a plain file at that one name goes.
void removeStrayCopy(const GuardedFolder& staging);

} // namespace vd::shell
