// What a backup cut short (killed, or the power gone) left in its staging
// folder: a temporary archive, whole or in part, the data files a general
// backup copied there, and the note of an archive being placed with the
// copy it names beside the user's archive. None of it is ever used again,
// and a temporary archive is a whole copy of a market's data.
#pragma once

#include <QString>

namespace vd::shell {

// At the start, while no backup runs: removes everything of the staging
// folder `stagingRoot` but its folders (the restore's staging, settled
// before, and restores set aside) and the copy its placing note names. The
// folder is opened once through its guard and emptied through it, never
// through a link; one that cannot be used is told once and left as it is.
void removeBackupLeftoversAtStart(const QString& stagingRoot);

} // namespace vd::shell
