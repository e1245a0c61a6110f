// A folder made read-only for one process: mounted over itself read-only in
// that process's own mount namespace, so that nothing else sees it and it
// goes with the process.
#pragma once

namespace read_only_mount {

// Mounts `folder` over itself read-only in the calling process; only system
// calls, so that a new process may run it before its program. False when
// this process may not.
bool mountReadOnly(const char* folder);

// Whether a process may mount `folder` read-only here (tried in a child).
bool mayMountReadOnly(const char* folder);

} // namespace read_only_mount
