#include "arkbel/zip_entry.h"

#include "arkbel/directory_window.h"
#include "arkbel/dos_time.h"
#include "arkbel/entry_path.h"
#include "arkbel/file_descriptor.h"
#include "arkbel/name_encoding.h"
#include "arkbel/zlib_stream.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace arkbel {
namespace {

constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kMoveChunk = 16384;
// Where the CRC and the two sizes stand in a local header.
constexpr std::size_t kLocalSizesOffset = 14;
// The system an entry was made on, in the upper byte of "version made by".
// On Unix the upper half of the external attributes holds the file's mode,
// as Info-ZIP writes and reads it; entries from elsewhere carry MS-DOS
// attributes only.
constexpr std::uint16_t kMadeOnUnix = 3 << 8;
constexpr std::uint32_t kPermissionBits = 0777; // never setuid, setgid or sticky
constexpr mode_t kPlainFileMode = 0666;
// Made folders and files are never writable by other users, whatever the
// archive stores and however loose the umask is.
constexpr mode_t kFolderMode = 0775;
constexpr mode_t kNotWritableByOthers = static_cast<mode_t>(~S_IWOTH);
// The largest entry that is extracted into memory as text; files and
// streams take entries of any size.
constexpr std::uint32_t kMaxStringExtract = 256u << 20;

// The external attributes of an entry made here: the file type and
// permission bits in the upper half (as Info-ZIP stores a Unix mode), and
// the MS-DOS attributes in the low byte, where every zip tool looks for them:
// 1 read-only, 16 folder, 32 archive (set on every file).
std::uint32_t fileAttributesOf(const struct stat& info)
{
    std::uint32_t attributes = S_ISDIR(info.st_mode) ? 0x10 : 0x20;
    if ((info.st_mode & S_IWUSR) == 0)
        attributes |= 0x01;
    const std::uint32_t mode = (info.st_mode & S_IFMT) | (info.st_mode & kPermissionBits);
    return mode << 16 | attributes;
}

// Header flags that record the compression level: bits 1 and 2.
std::uint16_t flagsForLevel(int level)
{
    switch (level) {
    case 1: return 6;
    case 2: return 4;
    case 8:
    case 9: return 2;
    default: return 0;
    }
}

std::string upToZero(const std::string& bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes sure that the folders below `root` exist, creating missing levels;
// `created` receives the folders that were made, outermost first.
bool makeDirectoryTree(const std::string& root, const std::vector<std::string>& folders,
                       std::vector<std::string>& created)
{
    std::string path = root;
    for (const std::string& folder : folders) {
        path = joinPath(path, folder);
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return false;
            continue;
        }
        // A folder may appear meanwhile, made by a thread extracting another entry.
        if (::mkdir(path.c_str(), kFolderMode) == 0)
            created.push_back(path);
        else if (errno != EEXIST || !isFolder(path))
            return false;
    }
    return true;
}

void removeFolders(const std::vector<std::string>& created)
{
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        ::rmdir(it->c_str());
}

} // namespace

std::string ZipEntry::name() const
{
    return upToZero(m_name);
}

ZipStatus ZipEntry::setName(std::string name)
{
    if (inArchive())
        return ZipError::NotApplied;
    m_name = std::move(name);
    return ZipStatus::success();
}

std::string ZipEntry::comment() const
{
    return upToZero(m_comment);
}

ZipStatus ZipEntry::setComment(std::string comment)
{
    if (inArchive())
        return ZipError::NotApplied;
    m_comment = std::move(comment);
    return ZipStatus::success();
}

ZipStatus ZipEntry::setLevel(int level)
{
    if (inArchive())
        return ZipError::NotApplied;
    m_level = level;
    return ZipStatus::success();
}

ZipStatus ZipEntry::directory(bool& isDirectory) const
{
    if (!inArchive())
        return ZipError::NoZipArchiveOpened;
    isDirectory = isDirectoryName(name());
    return ZipStatus::success();
}

bool ZipEntry::isDirectoryOnDisk() const
{
    return isFolder(name());
}

double ZipEntry::modificationDate() const
{
    return oleDateFromDos({m_header.time, m_header.date});
}

void ZipEntry::setModificationDate(double oleDate)
{
    const DosDateTime value = dosDateTimeFromOle(oleDate);
    m_header.time = value.time;
    m_header.date = value.date;
}

void ZipEntry::shiftDown(std::uint64_t count)
{
    m_header.localHeaderOffset -= static_cast<std::uint32_t>(count);
    m_spanEnd -= count;
}

void ZipEntry::reset()
{
    m_archive = nullptr;
    m_index = -1;
}

std::uint64_t ZipEntry::minimumSpanEnd() const
{
    return std::uint64_t{m_header.localHeaderOffset} + kLocalHeaderSize + m_header.nameLength
           + m_header.compressedSize;
}

// --- Reading ---

ZipStatus ZipEntry::readCentralHeader(ArchiveFile& archive, DirectoryWindow& directory, std::uint64_t position,
                                      std::uint64_t baseOffset, int index, std::uint64_t& next)
{
    const std::uint8_t* bytes = directory.bytesAt(position, kCentralHeaderSize);
    if (!bytes || !hasSignature(bytes, kCentralHeaderSignature)) {
        reset();
        return ZipError::InvalidZipFile;
    }
    const CentralHeader header = decodeCentralHeader(bytes);
    const std::size_t variableLength = std::size_t{header.nameLength} + header.extraLength + header.commentLength;
    const std::uint8_t* variableBytes = directory.bytesAt(position + kCentralHeaderSize, variableLength);
    if (!variableBytes) {
        reset();
        return ZipError::InvalidZipFile;
    }
    const std::string variable(reinterpret_cast<const char*>(variableBytes), variableLength);
    const std::uint64_t end = position + kCentralHeaderSize + variableLength;
    m_header = header;
    m_storedName = variable.substr(0, header.nameLength);
    m_extra = variable.substr(header.nameLength, header.extraLength);
    m_storedComment = variable.substr(header.nameLength + header.extraLength);
    const bool utf8 = (header.flags & kFlagUtf8) != 0;
    m_name = utf8 ? m_storedName : utf8FromCodePage437(m_storedName);
    m_comment = utf8 ? m_storedComment : utf8FromCodePage437(m_storedComment);
    m_archive = &archive;
    m_baseOffset = baseOffset;
    m_index = index;
    m_fullPath = true;
    next = end;
    return ZipStatus::success();
}

bool ZipEntry::checkLocalHeader(std::uint64_t& dataOffset) const
{
    if (!inArchive())
        return false;
    const std::uint64_t position = m_baseOffset + m_header.localHeaderOffset;
    std::uint8_t bytes[kLocalHeaderSize];
    if (!m_archive->readFullAt(position, bytes, sizeof bytes) || !hasSignature(bytes, kLocalHeaderSignature))
        return false;
    const LocalHeader local = decodeLocalHeader(bytes);
    if (local.method != m_header.method || (local.method != kMethodStored && local.method != kMethodDeflated))
        return false;
    if (local.nameLength != m_header.nameLength)
        return false;
    if ((local.flags & kFlagDataDescriptor) == 0
        && (local.crc32 != m_header.crc32 || local.compressedSize != m_header.compressedSize
            || local.uncompressedSize != m_header.uncompressedSize))
        return false;
    dataOffset = position + kLocalHeaderSize + local.nameLength + local.extraLength;
    // The data must end before the next entry (or the directory) begins.
    return dataOffset + m_header.compressedSize <= m_baseOffset + m_spanEnd;
}

ZipStatus ZipEntry::locateData(std::uint64_t& dataOffset) const
{
    return checkLocalHeader(dataOffset) ? ZipStatus::success() : ZipStatus(ZipError::CantFindFileInArchive);
}

ZipStatus ZipEntry::inflateTo(std::uint64_t dataOffset, OutputSink& sink) const
{
    const EntryData data{dataOffset, m_header.method, m_header.compressedSize, m_header.uncompressedSize,
                         m_header.crc32};
    return inflateEntry(*m_archive, data, sink);
}

// --- Extraction ---

ZipStatus ZipEntry::extract(const std::string& folder, std::string& writtenPath)
{
    if (!inArchive())
        return ZipError::NoZipArchiveOpened;
    if (!isFolder(folder))
        return ZipError::InvalidPath;
    ExtractTarget target;
    if (const ZipStatus status = resolveExtractTarget(name(), m_fullPath, target); !status.ok())
        return status;

    std::string path = folder;
    for (const std::string& part : target.folders)
        path = joinPath(path, part);
    if (target.fileName.empty()) {
        // A directory entry: one level is made; a failure is no error.
        if (!target.folders.empty())
            (void)::mkdir(path.c_str(), kFolderMode);
        return ZipStatus::success();
    }
    std::vector<std::string> created;
    if (!makeDirectoryTree(folder, target.folders, created)) {
        removeFolders(created);
        return ZipError::CantCreateDirectory;
    }
    path = joinPath(path, target.fileName);

    const ZipStatus status = writeFile(path);
    if (!status.ok()) {
        removeFolders(created);
        return status;
    }
    writtenPath = path;
    return ZipStatus::success();
}

mode_t ZipEntry::creationMode() const
{
    const std::uint32_t mode = m_header.externalAttributes >> 16;
    const bool unixMode = (m_header.versionMadeBy & 0xFF00) == kMadeOnUnix && (mode & kPermissionBits) != 0
                          && ((mode & S_IFMT) == 0 || (mode & S_IFMT) == S_IFREG);
    return (unixMode ? static_cast<mode_t>(mode & kPermissionBits) : kPlainFileMode) & kNotWritableByOthers;
}

ZipStatus ZipEntry::writeFile(const std::string& path)
{
    std::uint64_t dataOffset = 0;
    if (const ZipStatus status = locateData(dataOffset); !status.ok())
        return status;
    // A folder standing at the name is not replaced: the commit fails.
    FileSink sink(path, creationMode());
    if (const ZipStatus status = sink.open(); !status.ok())
        return status;
    if (const ZipStatus status = inflateTo(dataOffset, sink); !status.ok())
        return status;
    return sink.commit();
}

ZipStatus ZipEntry::extractToString(std::string& text)
{
    if (isDirectoryName(name()))
        return ZipError::CantExtractDirectoryToString;
    std::uint64_t dataOffset = 0;
    if (const ZipStatus status = locateData(dataOffset); !status.ok())
        return status;
    if (m_header.uncompressedSize > kMaxStringExtract)
        return ZipError::ExtractFailed;
    StringSink sink;
    if (const ZipStatus status = inflateTo(dataOffset, sink); !status.ok())
        return status;
    text = upToZero(sink.bytes());
    return ZipStatus::success();
}

ZipStatus ZipEntry::extractToStream(const StreamSink::WriteFunction& write)
{
    if (isDirectoryName(name()))
        return ZipError::CantExtractDirectoryToStream;
    std::uint64_t dataOffset = 0;
    if (const ZipStatus status = locateData(dataOffset); !status.ok())
        return status;
    StreamSink sink(write);
    return inflateTo(dataOffset, sink);
}

// --- Writing ---

ZipStatus ZipEntry::writeLocalEntry(ArchiveFile& archive, std::uint64_t baseOffset, int index,
                                   const struct stat* sourceStatus, const CompressedFile* compressed)
{
    if (inArchive())
        return ZipError::NoZipArchiveOpened;
    if (!sourceStatus)
        return ZipError::CantOpenFile;
    const struct stat& info = *sourceStatus;
    const std::string source = name();
    const bool folder = S_ISDIR(info.st_mode);
    const std::string stored = storedNameFor(source, m_fullPath, folder);
    const std::string comment = m_comment.substr(0, kMaxCommentLength);
    std::uint64_t headerPosition = 0;
    if (stored.size() > std::numeric_limits<std::uint16_t>::max())
        return ZipError::CompressFailed;
    if (!archive.size(headerPosition))
        return ZipStatus::failedCall(ZipError::CompressFailed, errno);
    if (headerPosition < baseOffset || headerPosition - baseOffset > kMax32)
        return ZipError::CompressFailed;

    CentralHeader header;
    // Made on Unix: the mode travels with the entry, and Info-ZIP leaves
    // the names of such entries alone (it takes names made on MS-DOS for
    // code page 437).
    header.versionMadeBy = kMadeOnUnix | 20;
    header.versionNeeded = 20;
    header.flags = flagsForLevel(m_level);
    if (!isAscii(stored) || !isAscii(comment))
        header.flags |= kFlagUtf8; // UTF-8 texts, marked so
    header.method = kMethodDeflated;
    const DosDateTime modified = dosDateTimeFromUnix(info.st_mtime);
    header.time = modified.time;
    header.date = modified.date;
    header.nameLength = static_cast<std::uint16_t>(stored.size());
    header.commentLength = static_cast<std::uint16_t>(comment.size());
    header.externalAttributes = fileAttributesOf(info);
    header.localHeaderOffset = static_cast<std::uint32_t>(headerPosition - baseOffset);

    const LocalHeader local{header.versionNeeded, header.flags, header.method, header.time, header.date,
                            0, 0, 0, header.nameLength, 0};
    std::string localBytes;
    const auto encoded = encodeLocalHeader(local);
    localBytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    localBytes += stored;

    const std::uint64_t dataPosition = headerPosition + localBytes.size();
    const std::uint64_t room = kMax32 - std::min(kMax32, dataPosition - baseOffset);
    DeflateResult result;
    const ZipStatus written =
        compressed ? writeCompressed(*compressed, archive, headerPosition, localBytes, room, result)
                   : writeData(source, folder, archive, headerPosition, localBytes, room, result);
    if (!written.ok()) {
        (void)archive.truncate(headerPosition);
        return written;
    }
    header.crc32 = result.crc32;
    header.compressedSize = result.compressedSize;
    header.uncompressedSize = result.uncompressedSize;

    m_header = header;
    m_name = m_storedName = stored;
    m_comment = m_storedComment = comment;
    m_extra.clear();
    m_archive = &archive;
    m_baseOffset = baseOffset;
    m_index = index;
    m_spanEnd = dataPosition - baseOffset + result.compressedSize;
    return ZipStatus::success();
}

ZipStatus ZipEntry::writeData(const std::string& source, bool folder, ArchiveFile& archive,
                              std::uint64_t headerPosition, const std::string& localBytes, std::uint64_t room,
                              DeflateResult& result) const
{
    // A folder has no bytes of its own; its entry still gets the deflate data
    // of nothing, as an empty file does, since zip tools refuse a deflated
    // entry without any data.
    // Opened without waiting: a fifo or a device is no file to add.
    const FileDescriptor sourceFile(folder ? -1 : ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!folder && sourceFile.get() < 0)
        return ZipStatus::failedCall(ZipError::CantOpenFile, errno);
    struct stat opened {};
    if (!folder && (::fstat(sourceFile.get(), &opened) != 0 || !S_ISREG(opened.st_mode)))
        return ZipStatus::failedCall(ZipError::CantOpenFile, EINVAL);
    if (!archive.writeAt(headerPosition, localBytes.data(), localBytes.size()))
        return ZipStatus::failedCall(ZipError::CompressFailed, errno);
    ArchiveSink output(archive, headerPosition + localBytes.size());
    if (const ZipStatus status = deflateFile(sourceFile.get(), m_level, room, output, result); !status.ok())
        return status;
    // The sizes go into the local header once the data is written.
    const auto sizes = encodeSizes(result.crc32, result.compressedSize, result.uncompressedSize);
    if (!archive.writeAt(headerPosition + kLocalSizesOffset, sizes.data(), sizes.size()))
        return ZipStatus::failedCall(ZipError::CompressFailed, errno);
    return ZipStatus::success();
}

ZipStatus ZipEntry::writeCompressed(const CompressedFile& compressed, ArchiveFile& archive,
                                    std::uint64_t headerPosition, std::string localBytes, std::uint64_t room,
                                    DeflateResult& result)
{
    if (!compressed.status.ok())
        return compressed.status;
    if (compressed.data.size() > room)
        return ZipError::CompressFailed;
    // The sizes are known: the local header carries them from the start,
    // and header and data go to the archive together.
    const auto sizes = encodeSizes(compressed.result.crc32, compressed.result.compressedSize,
                                   compressed.result.uncompressedSize);
    localBytes.replace(kLocalSizesOffset, sizes.size(), reinterpret_cast<const char*>(sizes.data()), sizes.size());
    if (!archive.writeAt(headerPosition, localBytes, compressed.data))
        return ZipStatus::failedCall(ZipError::CompressFailed, errno);
    result = compressed.result;
    return ZipStatus::success();
}

void ZipEntry::appendCentralHeader(std::string& out) const
{
    CentralHeader header = m_header;
    header.nameLength = static_cast<std::uint16_t>(m_storedName.size());
    header.extraLength = static_cast<std::uint16_t>(m_extra.size());
    header.commentLength = static_cast<std::uint16_t>(m_storedComment.size());
    const auto encoded = encodeCentralHeader(header);
    out.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    out += m_storedName;
    out += m_extra;
    out += m_storedComment;
}

// --- Removal ---

ZipStatus ZipEntry::removeData(std::uint64_t& removed)
{
    removed = 0;
    errno = 0;
    if (!inArchive()) {
        reset();
        return ZipStatus::success();
    }
    const std::uint64_t start = m_baseOffset + spanStart();
    const std::uint64_t end = m_baseOffset + spanEnd();
    std::uint64_t length = 0;
    if (!m_archive->size(length) || end > length || start > end)
        return ZipStatus::fromErrno(errno ? errno : EIO);

    // Move the tail down to the start of the span, one chunk at a time.
    std::vector<std::uint8_t> buffer(kMoveChunk);
    for (std::uint64_t moved = 0; end + moved < length;) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(kMoveChunk, length - end - moved));
        if (!m_archive->readFullAt(end + moved, buffer.data(), count)
            || !m_archive->writeAt(start + moved, buffer.data(), count))
            return ZipStatus::fromErrno(errno ? errno : EIO);
        moved += count;
    }
    if (!m_archive->truncate(length - (end - start)))
        return ZipStatus::fromErrno(errno);
    removed = end - start;
    reset();
    return ZipStatus::success();
}

} // namespace arkbel
