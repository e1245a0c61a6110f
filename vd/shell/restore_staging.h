// Writing a restore's entries into the data folders all or nothing: every
// entry is first extracted into a staging folder of its own, and only when
// all came out whole are the files moved into their data folders, as one
// committed set. A damaged archive or a full disk leaves the data as it was;
// a restore cut short is finished or undone at the next start.
#pragma once

#include <QString>

#include <vector>

namespace vd::shell {

class ArkbelArchive;

// One entry to restore and the data folder it goes to.
struct RestoreStep {
    qint64 entry = 0;
    QString folder;
};

// The folder the restore stages its files in.
QString restoreStagingFolder();

// Extracts the steps below `stagingRoot` (a restore cut short there before
// is settled first), several at once on the zip library's workers
// (ARKBEL_WORKERS limits them), then moves the staged files over their
// namesakes in the data folders as one set; an entry written twice to one
// folder keeps the later. The staging folder and every data folder are
// opened once, through their guard, before anything is extracted. Whatever
// stops the restore (a refused folder, a full one, an extraction that fails:
// the first failing step's) goes on to the caller as a place error
// (unusable_place.h) naming the folder or archive and the cause, and no data
// file is touched. An entry that cannot be put in place (a
// folder or a link standing at its name, a data folder refused) is left out,
// the rest restored, and one box names what was not restored; false when
// every entry was so left out: nothing was restored, which that box says.
// The staging folder is removed at the end, unless the set was committed and
// its moves stopped for another reason: the next start finishes it.
bool restoreStaged(ArkbelArchive& archive, const std::vector<RestoreStep>& steps, const QString& stagingRoot);

// At the program's start, before anything reads the data: a restore cut
// short in `stagingRoot` is finished when it was committed, else its staged
// files are discarded, and the user is told in one box which of the two
// happened, what was left out and why. A restore that cannot be finished is
// set aside (its staging folder renamed beside itself) after that box, so
// that no later start meets it again. A staging folder that cannot be used
// (a link, a file, another user's) is told once and left as it is.
void settleInterruptedRestore(const QString& stagingRoot);

} // namespace vd::shell
