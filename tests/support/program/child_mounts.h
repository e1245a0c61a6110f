// Mounts that a program started by a test makes in a mount namespace of its
// own before it runs, so that a folder of its installation stands read-only
// or on a full file system for it alone. Only system calls, no memory taken
// from the heap and little stack: a new process may run them between its
// fork and its program, on the few kilobytes of stack a vfork leaves it.
#pragma once

#include <cstddef>

namespace child_mounts {

// Gives the calling process a mount namespace of its own, whose mounts
// reach no other process.
bool ownNamespace();
// Mounts `folder` over itself read-only.
bool bindReadOnly(const char* folder);
// Mounts over `folder` a copy of what stands in it, on a small file system
// filled up to its last byte by a file out of the folder's view (emptying
// the folder frees nothing): every write there then fails as on a full
// disk. The copy is made by a process of its own, on a stack of its own.
bool mountFull(const char* folder);
// The same with kNearlyFullRoom bytes left free: room for a few small files,
// none for a large one.
inline constexpr std::size_t kNearlyFullRoom = 256 * 1024;
bool mountNearlyFull(const char* folder);
// ownNamespace, then bindReadOnly.
bool mountReadOnly(const char* folder);

// Whether `mount` (one of the above, run in a namespace of its own) works
// here, tried in a process of its own.
bool mayMount(bool (*mount)(const char*), const char* folder);
inline bool mayMountReadOnly(const char* folder) { return mayMount(bindReadOnly, folder); }

} // namespace child_mounts
