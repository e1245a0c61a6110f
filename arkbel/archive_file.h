// An open archive file: positioned, length-checked reads and writes on a
// POSIX file descriptor. The archive owns it; the entry list and the entries
// borrow it and never close it.
#pragma once

#include "arkbel/zip_status.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace arkbel {

class ArchiveFile {
public:
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // Opens an existing file for reading and writing. It is opened for
    // reading only when its owner may not write it (the read-only attribute
    // of this platform, which readOnly() reports), and also when the system
    // refuses this process the writing of it (another user's file, a
    // read-only file system): such an archive is read and extracted as any
    // other, and each change fails with the refusal's own error. Anything
    // but a plain file (a fifo, a device) is refused with EINVAL, never
    // waited on.
    static ZipStatus openExisting(const std::string& path, std::unique_ptr<ArchiveFile>& file);
    // Creates the file for reading and writing, as a new file in place of
    // an existing file or link of that name (a link is removed, never
    // followed). A folder at the name is an error.
    static ZipStatus create(const std::string& path, std::unique_ptr<ArchiveFile>& file);

    bool readOnly() const { return m_readOnly; }

    // Reads up to `count` bytes at `offset`; returns how many were read
    // (fewer only at the end of the file), or -1 on an error.
    long long readAt(std::uint64_t offset, void* buffer, std::size_t count);
    // Reads exactly `count` bytes at `offset`; false on an error or a short file.
    bool readFullAt(std::uint64_t offset, void* buffer, std::size_t count);
    // Writes all `count` bytes at `offset`; errno tells why when it fails.
    bool writeAt(std::uint64_t offset, const void* buffer, std::size_t count);
    // Writes `first` and then `second` at `offset`, in one call to the
    // system where it takes them whole; errno tells why when it fails.
    bool writeAt(std::uint64_t offset, std::string_view first, std::string_view second);
    // Current length of the file; false on an error. Known without asking
    // the system after the first call, as long as this object alone writes
    // the file.
    bool size(std::uint64_t& length);
    // Cuts (or extends) the file to `length` bytes.
    bool truncate(std::uint64_t length);
    // The file's status as the file system gives it; false on an error.
    bool status(struct stat& info) const;

private:
    ArchiveFile(int fd, bool readOnly, int writeRefusal) : m_fd(fd), m_readOnly(readOnly), m_writeRefusal(writeRefusal) {}

    // True, with errno set to why, when the file was opened for reading only.
    bool refusesWriting() const;

    int m_fd = -1;
    // The file's length while known: a failed write or cut forgets it.
    std::optional<std::uint64_t> m_length;
    bool m_readOnly = false;
    int m_writeRefusal = 0; // the errno of a write on a file opened for reading only

};

} // namespace arkbel
