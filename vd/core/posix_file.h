// The few POSIX file steps that the durable writes share: an open that
// retries when a signal interrupts it, a write of a whole buffer, and the
// flush of a folder's entries after a rename.
#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace vd::posix_file {

// ::open with O_CLOEXEC, tried again while a signal interrupts it.
int openRetrying(const char* path, int flags, mode_t mode = 0);
// Writes all `length` bytes, going on after short writes and interruptions.
bool writeAll(int fd, const char* data, qint64 length);
// Makes the folder's entries (the renames just done) reach the disk.
bool flushFolder(const QByteArray& folder);

} // namespace vd::posix_file
