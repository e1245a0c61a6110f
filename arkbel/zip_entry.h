// One entry of an archive, or a new entry waiting to be added: the image of
// its central header, its name, extra field and comment, and the archive file
// it is attached to (borrowed; none while the entry is detached).
#pragma once

#include "arkbel/archive_file.h"
#include "arkbel/deflate_ahead.h"
#include "arkbel/output_sink.h"
#include "arkbel/zip_records.h"
#include "arkbel/zip_status.h"

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace arkbel {

class DirectoryWindow;

class ZipEntry {
public:
    ZipEntry() = default;
    ZipEntry(const ZipEntry&) = delete;
    ZipEntry& operator=(const ZipEntry&) = delete;
    virtual ~ZipEntry() = default;

    // --- Properties seen by clients ---

    // The stored name as UTF-8 text (decoded from code page 437 unless the
    // archive marks it as UTF-8), up to its first zero byte; for a new entry
    // the path of the file on disk that is to be added.
    std::string name() const;
    // Name, comment and level can be changed only while the entry is not in
    // an archive (NotApplied otherwise): the header image of an entry in an
    // archive must keep matching the bytes in the file.
    ZipStatus setName(std::string name);
    std::string comment() const;
    ZipStatus setComment(std::string comment);
    int level() const { return m_level; }
    ZipStatus setLevel(int level);
    bool fullPath() const { return m_fullPath; }
    void setFullPath(bool fullPath) { m_fullPath = fullPath; }
    int index() const { return m_index; }
    bool inArchive() const { return m_archive != nullptr; }

    // Whether the stored name has no file part; NoZipArchiveOpened when detached.
    ZipStatus directory(bool& isDirectory) const;
    // Whether the path held in the name is a folder on disk.
    bool isDirectoryOnDisk() const;
    std::uint32_t crc32() const { return m_header.crc32; }
    std::uint32_t compressedSize() const { return m_header.compressedSize; }
    std::uint32_t uncompressedSize() const { return m_header.uncompressedSize; }
    // The DOS date and time of the header as an OLE date, and back.
    double modificationDate() const;
    void setModificationDate(double oleDate);
    const CentralHeader& header() const { return m_header; }
    const std::string& extraField() const { return m_extra; }

    // Writes the entry below the existing folder `folder`; `writtenPath`
    // receives the file's path (left alone for a directory entry).
    ZipStatus extract(const std::string& folder, std::string& writtenPath);
    // The entry's bytes up to the first zero byte. Entries over 256 MiB are
    // refused (ExtractFailed): the text is held whole in memory.
    ZipStatus extractToString(std::string& text);
    ZipStatus extractToStream(const StreamSink::WriteFunction& write);

    // --- Used by the entry list ---

    // Reads the central header at `position` of the directory, which must
    // hold its name, extra field and comment; `next` receives the position
    // after it.
    ZipStatus readCentralHeader(ArchiveFile& archive, DirectoryWindow& directory, std::uint64_t position,
                                std::uint64_t baseOffset, int index, std::uint64_t& next);
    // Appends the local header and the compressed file named by the entry to
    // the end of the archive and attaches the entry. `sourceStatus` is the
    // file's status (its time, mode and whether it is a folder), null when
    // it could not be had (CantOpenFile). On failure the archive is cut back
    // to its former length and the entry stays as it was. With `compressed`
    // the file was compressed ahead (at the entry's level) and its bytes or
    // its failure are taken from there.
    ZipStatus writeLocalEntry(ArchiveFile& archive, std::uint64_t baseOffset, int index,
                              const struct stat* sourceStatus, const CompressedFile* compressed = nullptr);
    // Appends the central header with name, extra field and comment.
    void appendCentralHeader(std::string& out) const;
    // Removes the entry's bytes from the file, moving what follows them down,
    // and detaches the entry; `removed` receives the count of bytes removed.
    ZipStatus removeData(std::uint64_t& removed);
    // The entry's bytes moved `count` bytes towards the start of the file.
    void shiftDown(std::uint64_t count);
    void setIndex(int index) { m_index = index; }
    // Detaches the entry: no archive, index -1.
    void reset();

    // The entry's bytes in the file, relative to the base offset: from its
    // local header to where the next entry (or the directory) begins.
    std::uint64_t spanStart() const { return m_header.localHeaderOffset; }
    std::uint64_t spanEnd() const { return m_spanEnd; }
    void setSpanEnd(std::uint64_t end) { m_spanEnd = end; }
    // The least span the central header allows: local header, name and data.
    std::uint64_t minimumSpanEnd() const;

private:
    // Checks the local header against the central one; `dataOffset`
    // receives the file position of the entry's data.
    bool checkLocalHeader(std::uint64_t& dataOffset) const;
    // CantFindFileInArchive when the local header check fails.
    ZipStatus locateData(std::uint64_t& dataOffset) const;
    ZipStatus inflateTo(std::uint64_t dataOffset, OutputSink& sink) const;
    ZipStatus writeFile(const std::string& path);
    // The mode a file extracted from the entry is created with (before the
    // umask): the permission bits of an entry made on Unix that records a
    // plain file's mode, read and write for all otherwise.
    mode_t creationMode() const;
    // Writes the local header (`localBytes`: the header without sizes and
    // the name) at `headerPosition`, compresses the source (nothing for a
    // folder) behind it and puts the sizes into the header.
    ZipStatus writeData(const std::string& source, bool folder, ArchiveFile& archive, std::uint64_t headerPosition,
                        const std::string& localBytes, std::uint64_t room, DeflateResult& result) const;
    // Writes the local header with the sizes of the bytes compressed ahead,
    // and those bytes, at `headerPosition`.
    static ZipStatus writeCompressed(const CompressedFile& compressed, ArchiveFile& archive,
                                     std::uint64_t headerPosition, std::string localBytes, std::uint64_t room,
                                     DeflateResult& result);

    // Name and comment as UTF-8 text (may hold a zero byte from a foreign
    // archive); for an entry in an archive also the bytes as they are stored
    // there, which the directory is written back with.
    std::string m_name;
    std::string m_comment;
    std::string m_storedName;
    std::string m_storedComment;
    std::string m_extra;
    CentralHeader m_header;
    ArchiveFile* m_archive = nullptr;
    std::uint64_t m_baseOffset = 0;
    std::uint64_t m_spanEnd = 0;
    int m_level = 1;
    bool m_fullPath = false;
    int m_index = -1;
};

} // namespace arkbel
