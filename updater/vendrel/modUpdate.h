// Applying the files of the update folder: files of no series first, then
// at most one program patch ("_P_<revision>.pmu") and one help-desk patch
// ("_H_<revision>.pmu") a pass, each series strictly in revision order,
// passes until every file is applied. A patch is a zip archive unpacked flat
// into the temporary folder and carried out by its "Instruction.pmi".
#pragma once

#include "updater/vendrel/launcher_state.h"

#include "vd/core/guarded_folder.h"

#include <QString>

namespace vendrel::modUpdate {

void APPLY_Updates();
// Applies one file of the list. An error ends the patch at once: what its
// instructions changed is put back, the file stays and no revision is
// raised; the error goes to the caller. Once every instruction ran, the
// patch's completion is recorded (the commit), and then the file goes and
// its revision is recorded.
void INSTALL_Update(int index);
// At a start, a patch that a launcher which died left unfinished: one
// whose completion was recorded is finished, any other rolled back (see
// undo_journal.h), and its unpacked copy goes; then what a launcher stopped
// while it cleared a record left in the undo folder goes. Throws when the
// record cannot be settled.
void settleInterruptedPatch();
// Unpacks the patch from the open update folder into the open temporary
// folder; false (reported, nothing left unpacked) when it cannot be. A
// temporary folder that cannot take the files (a full disk) is emptied and
// its place error raised, so that the patch stays for the next start.
bool UNZIP_Update(const PendingUpdateFile& file, const vd::GuardedFolder& updateFolder,
                  const vd::GuardedFolder& tempFolder);

// The revision stored under the value name; 0 when missing or not a number.
qint64 readRevision(const QString& valueName);
// "_P_" or "_H_", the revision and ".pmu".
QString patchName(const QString& prefix, qint64 revision);

} // namespace vendrel::modUpdate
