// Writing a restore's entries into the data folders all or nothing: every
// entry is first extracted into a staging folder of its own, and only when
// all came out whole are the files moved into their data folders. A damaged
// archive or a full disk leaves the data as it was.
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

// Extracts the steps below `stagingRoot` (emptied first), several at once on
// the zip library's workers (ARKBEL_WORKERS limits them), then moves each
// staged file over its namesake in the data folder; an entry written twice
// to one folder keeps the later. When extractions fail, the first failing
// step's error goes on to the caller and no data file is touched. The
// staging folder is removed at the end, however the restore ends.
void restoreStaged(ArkbelArchive& archive, const std::vector<RestoreStep>& steps, const QString& stagingRoot);

} // namespace vd::shell
