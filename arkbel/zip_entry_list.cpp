/*
 * Keeps the directory of one zip archive in memory and edits the archive in place. Reading starts
 * from the end of the file: the end record gives the base offset, readEntries builds the entries,
 * and assignSpans divides the data area among them. Changes first pass through setModified(true),
 * which cuts the directory off the file, and close() passes through setModified(false), which
 * writes a new one. Adding by name expands wildcards and hands each match to addEntry, which
 * removes an entry of the same stored name before it writes and appends. m_entries and
 * m_nameCounts must change together, so single entries come and go through append and
 * removeFromList.
 */
#include "arkbel/zip_entry_list.h"

#include "arkbel/directory_window.h"
#include "arkbel/entry_path.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace arkbel {
namespace {

// The end record holds the directory's size and offset in 32 bits; writeDirectory refuses larger
// values instead of cutting them short.
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
// The end record and the largest comment it may carry.
constexpr std::uint64_t kEndRecordWindow = kEndRecordSize + kMaxCommentLength;

// Finds the end record signature nearest the end of the file, within the
// window where a record with any comment could start.
bool findEndRecord(ArchiveFile& archive, std::uint64_t fileSize, std::uint64_t& position)
{
    // This also keeps the unsigned subtraction that starts the search below from wrapping.
    if (fileSize < kEndRecordSize)
        return false;
    // The window is at most 22 + 65535 = 65557 bytes. A file of 1,000,000 bytes is searched from
    // 934,443 on, a file of 100 bytes from 0.
    const std::uint64_t window = std::min(fileSize, kEndRecordWindow);
    const std::uint64_t windowStart = fileSize - window;
    std::vector<std::uint8_t> bytes(window);
    if (!archive.readFullAt(windowStart, bytes.data(), bytes.size()))
        return false;
    // The test lowers the unsigned counter before the body uses it, so offset 0 is still tried and
    // the loop then ends. With a window of 100 bytes the body sees 78 first, the last place where
    // 22 bytes fit.
    for (std::size_t at = window - kEndRecordSize + 1; at-- > 0;) {
        if (hasSignature(&bytes[at], kEndRecordSignature)) {
            position = windowStart + at;
            return true;
        }
    }
    return false;
}

// Windows-style wildcard match: "*" any run of characters, "?" one character.
bool wildcardMatch(const char* pattern, const char* name)
{
    for (; *pattern; ++pattern, ++name) {
        if (*pattern == '*') {
            // The star is tried against every remaining tail of the name, the empty one included,
            // so this loop always returns. For "a*.txt" and "ab.txt" the tail "b.txt" fails
            // against ".txt", then the tail ".txt" matches.
            for (const char* rest = name;; ++rest) {
                if (wildcardMatch(pattern + 1, rest))
                    return true;
                if (!*rest)
                    return false;
            }
        }
        if (!*name || (*pattern != '?' && *pattern != *name))
            return false;
    }
    // The pattern is used up, so the match holds only if the name is too.
    return !*name;
}

// The disk paths that a file name with possible wildcards names, in the
// order the file system gives. A wildcard never picks "." or ".." or a folder.
std::vector<std::string> findMatches(const std::string& fileName)
{
    // "docs/a*.txt" splits into "docs/" and "a*.txt". The folder part is used literally, so
    // wildcards in it are not expanded. Without a slash the folder is empty and the whole name is
    // the pattern.
    const auto slash = fileName.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    const std::string pattern = fileName.substr(folder.size());
    struct stat info {};
    // A name without wildcards is looked up directly and may be a folder, unlike the wildcard
    // matches below.
    if (pattern.find_first_of("*?") == std::string::npos) {
        // A name ending in "/" can only be a folder.
        if (::stat(fileName.c_str(), &info) == 0 && (!pattern.empty() || S_ISDIR(info.st_mode)))
            return {fileName};
        return {};
    }
    std::vector<std::string> matches;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return matches;
    while (const dirent* item = ::readdir(dir)) {
        const std::string name = item->d_name;
        if (name == "." || name == ".." || item->d_type == DT_DIR || !wildcardMatch(pattern.c_str(), name.c_str()))
            continue;
        // A plain file as the folder lists it needs no look of its own; a
        // link counts as what it leads to.
        const std::string path = folder + name;
        // A file system that reports no type for its items (DT_UNKNOWN) also ends up at the stat
        // call.
        if (item->d_type == DT_REG || (::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)))
            matches.push_back(path);
    }
    ::closedir(dir);
    return matches;
}

// The status of the file an entry adds: the one it was compressed ahead
// with, or the file's own now; false when it has none.
bool sourceStatusOf(const ZipEntry& entry, const CompressedFile* compressed, struct stat& info)
{
    // A failed compression ahead falls through to a fresh stat, whose errno addEntry picks up.
    if (compressed && compressed->status.ok()) {
        info = compressed->source;
        return true;
    }
    return ::stat(entry.name().c_str(), &info) == 0;
}

} // namespace

ZipEntryList::ZipEntryList(EntryFactory factory) : m_factory(std::move(factory)) {}

// A failed write-back goes unreported here, so a caller that needs the result calls close() first.
// While changes are unwritten, the borrowed archive must outlive the list.
ZipEntryList::~ZipEntryList()
{
    (void)close();
}

std::shared_ptr<ZipEntry> ZipEntryList::makeEntry() const
{
    // A factory may return null, which readEntries and addFileByName turn into an error.
    return m_factory ? m_factory() : std::make_shared<ZipEntry>();
}

std::shared_ptr<ZipEntry> ZipEntryList::item(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_entries[static_cast<std::size_t>(index)];
}

int ZipEntryList::findByName(const std::string& name) const
{
    // The count answers for absent names at once; the walk below runs only for names that are
    // present, to find the first of possible duplicates.
    if (!m_nameCounts.contains(name))
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (m_entries[static_cast<std::size_t>(i)]->name() == name)
            return i;
    }
    return -1;
}

// The name is counted as it reads now, and removeFromList later looks up the same text, so the
// name must be final before this call.
void ZipEntryList::append(const std::shared_ptr<ZipEntry>& entry)
{
    m_entries.push_back(entry);
    ++m_nameCounts[entry->name()];
}

std::shared_ptr<ZipEntry> ZipEntryList::next()
{
    if (m_position >= m_entries.size())
        return nullptr;
    return m_entries[m_position++];
}

bool ZipEntryList::skip()
{
    if (m_position < m_entries.size())
        ++m_position;
    // With three entries, skipping from position 1 gives 2 and true; skipping from 2 gives 3 and
    // false.
    return m_position < m_entries.size();
}

// --- Reading ---

ZipStatus ZipEntryList::readDirectory(ArchiveFile& archive)
{
    // Set before the checks because readEntries reaches the archive through this member.
    m_archive = &archive;
    std::uint64_t fileSize = 0;
    if (!archive.size(fileSize))
        return ZipError::InvalidZipFile;
    if (fileSize == 0)
        return ZipStatus::success(); // an empty file is an empty archive

    std::uint64_t position = 0;
    std::uint8_t bytes[kEndRecordSize];
    if (!findEndRecord(archive, fileSize, position) || !archive.readFullAt(position, bytes, sizeof bytes))
        return ZipError::InvalidZipFile;
    const EndRecord record = decodeEndRecord(bytes);
    // Widened to 64 bits first, since two 32-bit values can add up to more than 32 bits hold.
    const std::uint64_t directoryLength = std::uint64_t{record.directoryOffset} + record.directorySize;
    // The directory must fit in front of the end record, and the comment must fit behind it. Bytes
    // after the comment are tolerated.
    if (position < directoryLength || position + kEndRecordSize + record.commentLength > fileSize)
        return ZipError::InvalidZipFile;
    std::string comment(record.commentLength, '\0');
    if (!archive.readFullAt(position + kEndRecordSize, comment.data(), comment.size()))
        return ZipError::InvalidZipFile;

    m_endRecord = record;
    // The comment ends at its first zero byte; without one, find returns npos and the whole text
    // is kept.
    m_comment = comment.substr(0, comment.find('\0'));
    // The directory is taken to end right where the end record starts, and any surplus in front is
    // the base offset. With the record at 1700, offset 1000 and size 200, the base is 500 and the
    // directory starts at 1500.
    m_baseOffset = position - directoryLength;
    const std::uint64_t directoryStart = m_baseOffset + record.directoryOffset;
    if (const ZipStatus status = readEntries(directoryStart, position); !status.ok())
        return status;
    // Spans are compared with the offset as recorded, without the base offset.
    return assignSpans(record.directoryOffset) ? ZipStatus::success() : ZipStatus(ZipError::InvalidZipFile);
}

ZipStatus ZipEntryList::readEntries(std::uint64_t directoryStart, std::uint64_t directoryEnd)
{
    DirectoryWindow directory(*m_archive, directoryEnd);
    std::uint64_t position = directoryStart;
    // The loop never moves position itself; it relies on readCentralHeader to leave it at the next
    // header. After a failure the entries read so far stay in the list until close().
    for (int i = 0; i < m_endRecord.totalEntries; ++i) {
        std::shared_ptr<ZipEntry> entry = makeEntry();
        if (!entry)
            return ZipError::InvalidZipFile;
        if (const ZipStatus status =
                entry->readCentralHeader(*m_archive, directory, position, m_baseOffset, i, position);
            !status.ok())
            return status;
        append(entry);
    }
    return ZipStatus::success();
}

// Gives every entry the bytes from its local header to the next entry's (or
// to the directory), and refuses entries whose bytes overlap: two entries
// sharing data are the mark of a zip bomb, never of an honest archive.
bool ZipEntryList::assignSpans(std::uint64_t directoryOffset)
{
    // Directory order need not be data order, so pointers are sorted and m_entries keeps its own
    // order.
    std::vector<ZipEntry*> byPosition;
    for (const auto& entry : m_entries)
        byPosition.push_back(entry.get());
    std::sort(byPosition.begin(), byPosition.end(),
              [](const ZipEntry* a, const ZipEntry* b) { return a->spanStart() < b->spanStart(); });
    for (std::size_t i = 0; i < byPosition.size(); ++i) {
        const std::uint64_t nextStart = i + 1 < byPosition.size() ? byPosition[i + 1]->spanStart() : directoryOffset;
        // Touching is allowed, overlapping is not. With starts 0 and 120 and the directory at 300,
        // the spans become 0 to 120 and 120 to 300; a first entry needing 130 bytes is refused. A
        // gap goes to the entry before it.
        if (byPosition[i]->minimumSpanEnd() > nextStart)
            return false;
        byPosition[i]->setSpanEnd(nextStart);
    }
    return true;
}

// --- The modified state ---

ZipStatus ZipEntryList::attachNew(ArchiveFile& archive)
{
    m_archive = &archive;
    // On a fresh list the cut falls at 0. The modified state makes close() write an end record
    // even if no entry is added.
    return setModified(true);
}

// Repeating the present state does nothing, so each changing method can call this without asking
// first. If the cut fails, the list stays unmodified.
ZipStatus ZipEntryList::setModified(bool on)
{
    if (on == m_modified || !m_archive)
        return ZipStatus::success();
    if (on) {
        // Drop the old directory, end record and comment from the file.
        if (!m_archive->truncate(m_baseOffset + m_endRecord.directoryOffset))
            return ZipStatus::fromErrno(errno);
        m_modified = true;
        return ZipStatus::success();
    }
    m_modified = false;
    return writeDirectory();
}

ZipStatus ZipEntryList::writeDirectory()
{
    // The end record has 16 bits for the comment's length, so a longer comment is cut here, not in
    // setComment.
    m_comment.resize(std::min<std::size_t>(m_comment.size(), kMaxCommentLength));
    std::uint64_t position = 0;
    if (!m_archive->size(position))
        return ZipStatus::fromErrno(errno);
    // The first test keeps the subtraction from wrapping; the second makes the offset fit its
    // 32-bit field.
    if (position < m_baseOffset || position - m_baseOffset > kMax32)
        return ZipStatus::fromErrno(EFBIG);

    std::string bytes;
    for (const auto& entry : m_entries)
        entry->appendCentralHeader(bytes);
    if (bytes.size() > kMax32)
        return ZipStatus::fromErrno(EFBIG);
    EndRecord record;
    // The cast loses nothing as long as the list holds at most kMaxEntries, the limit addEntry
    // enforces.
    record.entriesOnDisk = static_cast<std::uint16_t>(m_entries.size());
    record.totalEntries = record.entriesOnDisk;
    record.directorySize = static_cast<std::uint32_t>(bytes.size());
    record.directoryOffset = static_cast<std::uint32_t>(position - m_baseOffset);
    record.commentLength = static_cast<std::uint16_t>(m_comment.size());
    const auto encoded = encodeEndRecord(record);
    bytes.append(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    bytes += m_comment;
    if (!m_archive->writeAt(position, bytes.data(), bytes.size()))
        return ZipStatus::fromErrno(errno);
    // Kept only after a successful write, because setModified takes the place of the next cut from
    // this record.
    m_endRecord = record;
    return ZipStatus::success();
}

ZipStatus ZipEntryList::close()
{
    // The write-back comes first because it encodes the entries and the comment cleared below. The
    // list is emptied even when it fails, and a second close() finds no archive and does nothing.
    const ZipStatus status = setModified(false);
    for (const auto& entry : m_entries)
        entry->reset();
    m_entries.clear();
    m_nameCounts.clear();
    m_position = 0;
    m_endRecord = {};
    m_comment.clear();
    m_baseOffset = 0;
    m_archive = nullptr;
    return status;
}

ZipStatus ZipEntryList::setComment(std::string comment)
{
    if (!isOpen())
        return ZipStatus::success();
    // Switching first leaves the old comment in place when the file cannot be changed.
    if (const ZipStatus status = setModified(true); !status.ok())
        return status;
    m_comment = std::move(comment);
    return ZipStatus::success();
}

// --- Adding ---

ZipStatus ZipEntryList::add(const std::shared_ptr<ZipEntry>& entry)
{
    return addEntry(entry, nullptr);
}

ZipStatus ZipEntryList::addEntry(const std::shared_ptr<ZipEntry>& entry, const CompressedFile* compressed)
{
    if (!isOpen())
        return ZipError::NoValidZipfile;
    if (count() >= kMaxEntries)
        return ZipError::MaxFilesReached;
    if (entry->inArchive())
        return ZipError::NoZipArchiveOpened;
    // A read-only archive refuses the change before anything is touched.
    if (const ZipStatus modified = setModified(true); !modified.ok())
        return ZipStatus::failedCall(ZipError::CompressFailed, modified.systemError());
    struct stat source {};
    const bool found = sourceStatusOf(*entry, compressed, source);
    // Saved at once, since the calls that follow may overwrite errno.
    const int sourceError = found ? 0 : errno;
    const std::string stored = storedNameFor(entry->name(), entry->fullPath(), found && S_ISDIR(source.st_mode));
    // The stored name, not the name as given, decides which entry is replaced. The old entry goes
    // before the source is checked, so it is gone even when the source turns out to be missing.
    if (const int existing = findByName(stored); existing >= 0) {
        if (const ZipStatus status = remove(existing); !status.ok())
            return status;
    }
    if (!found)
        return ZipStatus::failedCall(ZipError::CantOpenFile, sourceError);
    // count() is taken after the removal and is therefore the index that append gives the entry. A
    // failed write leaves the entry out of the list.
    if (const ZipStatus status =
            entry->writeLocalEntry(*m_archive, m_baseOffset, count(), found ? &source : nullptr, compressed);
        !status.ok())
        return status;
    append(entry);
    return ZipStatus::success();
}

ZipStatus ZipEntryList::addFileByName(const std::string& fileName, int level, bool fullPath, bool refresh)
{
    if (!isOpen())
        return ZipError::NotApplied;
    const std::vector<std::string> matches = findMatches(fileName);
    if (matches.empty())
        return {ZipError::CouldNotFindFile, fileName};
    const std::unique_ptr<DeflateAhead> ahead = startDeflateAhead(matches, level, refresh);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const std::string& path = matches[i];
        // This looks for the disk path; addEntry looks again for the stored name, which may
        // differ.
        if (const int existing = findByName(path); existing >= 0) {
            if (!refresh)
                continue;
            if (const ZipStatus status = remove(existing); !status.ok())
                return status;
        }
        std::shared_ptr<ZipEntry> entry = makeEntry();
        if (!entry)
            return ZipError::CompressFailed;
        (void)entry->setName(path);
        (void)entry->setLevel(level);
        entry->setFullPath(fullPath);
        // Results are taken by the match's index, so skipped matches do not shift them. The value
        // must live through addEntry, which gets a pointer to it; without a value the file is
        // compressed in its turn.
        const std::optional<CompressedFile> compressed = ahead ? ahead->take(i) : std::nullopt;
        // The first failure ends the call, and files added before it stay in the archive.
        if (const ZipStatus status = addEntry(entry, compressed ? &*compressed : nullptr); !status.ok())
            return status;
    }
    return ZipStatus::success();
}

std::unique_ptr<DeflateAhead> ZipEntryList::startDeflateAhead(const std::vector<std::string>& matches, int level,
                                                              bool refresh) const
{
    // No more workers than files: three matches use at most three, and a single match gives one,
    // which turns compression ahead off.
    const auto workers = static_cast<int>(std::min<std::size_t>(zipWorkers(), matches.size()));
    struct stat archive {};
    if (workers < 2 || !m_archive->status(archive))
        return nullptr; // one file or one core: each is compressed in its turn
    // The matches that the loop will skip need no compression.
    std::vector<bool> wanted;
    // This must stay the same test as in addFileByName's loop, with one flag for each match in the
    // same order.
    for (const std::string& path : matches)
        wanted.push_back(refresh || findByName(path) < 0);
    // Device and inode number together identify the archive file itself, which a wildcard may also
    // match.
    return std::make_unique<DeflateAhead>(matches, std::move(wanted), level, workers, archive.st_dev, archive.st_ino);
}

// --- Removal ---

ZipStatus ZipEntryList::remove(int index)
{
    if (!isOpen())
        return ZipStatus::success();
    if (index < 0 || index >= count())
        return ZipError::IndexOutOfRange;
    if (const ZipStatus status = setModified(true); !status.ok())
        return status;
    // A copy of the pointer keeps the entry alive after the list drops it.
    const std::shared_ptr<ZipEntry> entry = m_entries[static_cast<std::size_t>(index)];
    const std::uint64_t start = entry->spanStart();
    std::uint64_t removed = 0;
    if (const ZipStatus status = entry->removeData(removed); !status.ok())
        return status;
    (void)removeFromList(index);
    // Entries lying behind the removed bytes moved down by their length.
    for (const auto& other : m_entries) {
        // Position in the file decides, not list order. With entries at 0, 120 and 300, removing
        // the 180 bytes at 120 moves the last to 120 and leaves the first alone.
        if (removed > 0 && other->spanStart() > start)
            other->shiftDown(removed);
    }
    return ZipStatus::success();
}

ZipStatus ZipEntryList::removeFromList(int index)
{
    if (index < 0 || index >= count())
        return ZipError::IndexOutOfRange;
    const auto position = static_cast<std::size_t>(index);
    // Looked up before the erase, while the entry is still there to give its name. A count that
    // reaches zero is dropped because findByName takes a present key as a present name.
    const auto counted = m_nameCounts.find(m_entries[position]->name());
    if (counted != m_nameCounts.end() && --counted->second == 0)
        m_nameCounts.erase(counted);
    m_entries.erase(m_entries.begin() + index);
    // The enumeration goes on with the entry that followed the removed one.
    if (position < m_position)
        --m_position;
    // Only entries behind the gap changed place; each must again know its own index.
    for (std::size_t i = position; i < m_entries.size(); ++i)
        m_entries[i]->setIndex(static_cast<int>(i));
    return ZipStatus::success();
}

} // namespace arkbel
