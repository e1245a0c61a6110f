// The mark that changes a program meant to keep could not be saved to the
// registry store: an empty file beside the store's file ("<file>.unsaved").
// It is a file of its own, never the store's file, because it is made when
// that file could not be written; an empty file needs no room for data, so
// a full file system still takes it. It outlasts the process, so that when
// the program could not tell the user itself (its display gone), the next
// start can.
#pragma once

namespace platform::registry {

// Makes the mark and flushes it to the disk; false when it cannot be made.
bool markUnsavedChanges();
// Whether the mark is there.
bool unsavedChangesMarked();
// Removes the mark; nothing when there is none.
void clearUnsavedChangesMark();

} // namespace platform::registry
