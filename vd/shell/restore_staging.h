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

// Extracts the steps in order below `stagingRoot` (emptied first; an entry
// written twice to one folder keeps the later), then moves each staged file
// over its namesake in the data folder. The staging folder is removed at the
// end, also when an extraction fails (the failure goes on to the caller).
void restoreStaged(ArkbelArchive& archive, const std::vector<RestoreStep>& steps, const QString& stagingRoot);

} // namespace vd::shell
