// Where bytes go: extracted ones into a file in the target folder, a string
// in memory or a client's stream; compressed ones into the archive file.
// Every write reports whether it stored all bytes.
#pragma once

#include "arkbel/archive_file.h"
#include "arkbel/zip_status.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

namespace arkbel {

class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual bool write(const std::uint8_t* bytes, std::size_t count) = 0;
    // What a failed write stands for: the failed extraction, unless the
    // sink writes a file, whose failure names the system's reason.
    virtual ZipStatus failure() const { return ZipError::ExtractFailed; }
};

// Writes a file that takes the target's name only by commit(): an unnamed
// file in the target's folder, linked in under the name when nothing stands
// there; where the file system has no unnamed files, or a file is to be
// replaced, a temporary file in the same folder renamed over the target. A
// sink destroyed without commit() leaves nothing behind, so a failed
// extraction leaves the target as it was, and a process killed while it
// writes an unnamed file leaves no trace. The file is created with the mode
// given, less the process's umask.
class FileSink final : public OutputSink {
public:
    FileSink(std::string targetPath, mode_t mode);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // Creates the file to write; UnableToCreateFile when that is impossible.
    ZipStatus open();
    bool write(const std::uint8_t* bytes, std::size_t count) override;
    // A write that failed could not make the file (UnableToCreateFile).
    ZipStatus failure() const override { return ZipStatus::failedCall(ZipError::UnableToCreateFile, m_writeError); }
    // Gives the written file the target's name and closes it.
    ZipStatus commit();

private:
    bool linkUnnamed();
    bool linkAsTemporary();
    void discard();
    // Discards the file after the failed call with errno `error`.
    ZipStatus discarding(int error);

    std::string m_target;
    std::string m_folder;
    std::string m_temporary; // the temporary file's name, while it has one
    mode_t m_mode;
    int m_fd = -1;
    int m_writeError = 0; // the errno of the write that failed
};

class StringSink final : public OutputSink {
public:
    bool write(const std::uint8_t* bytes, std::size_t count) override;
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// Hands every chunk to a function (the client's stream); the function says
// whether all bytes were written.
class StreamSink final : public OutputSink {
public:
    using WriteFunction = std::function<bool(const std::uint8_t*, std::size_t)>;
    explicit StreamSink(WriteFunction write) : m_write(std::move(write)) {}
    bool write(const std::uint8_t* bytes, std::size_t count) override { return m_write(bytes, count); }

private:
    WriteFunction m_write;
};

// Writes into the archive file from an offset on, one write after the other.
class ArchiveSink final : public OutputSink {
public:
    ArchiveSink(ArchiveFile& archive, std::uint64_t offset) : m_archive(archive), m_offset(offset) {}
    bool write(const std::uint8_t* bytes, std::size_t count) override
    {
        if (!m_archive.writeAt(m_offset, bytes, count)) {
            m_writeError = errno;
            return false;
        }
        m_offset += count;
        return true;
    }
    // The archive could not take the compressed bytes.
    ZipStatus failure() const override { return ZipStatus::failedCall(ZipError::CompressFailed, m_writeError); }

private:
    ArchiveFile& m_archive;
    std::uint64_t m_offset;
    int m_writeError = 0;
};

} // namespace arkbel
