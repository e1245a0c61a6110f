// The entries of one archive in archive order, with the archive's end-record
// image, comment and base offset, and the modified state: while modified, the
// file ends after the last entry's data and holds no directory; closing the
// list writes one new central directory and end record.
#pragma once

#include "arkbel/archive_file.h"
#include "arkbel/deflate_ahead.h"
#include "arkbel/zip_entry.h"
#include "arkbel/zip_records.h"
#include "arkbel/zip_status.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace arkbel {

inline constexpr int kMaxEntries = 65535;

class ZipEntryList {
public:
    // Makes the entry objects that reading the directory and adding files by
    // name put into the list (the COM layer makes its own `File` objects).
    using EntryFactory = std::function<std::shared_ptr<ZipEntry>()>;

    explicit ZipEntryList(EntryFactory factory = {});
    ZipEntryList(const ZipEntryList&) = delete;
    ZipEntryList& operator=(const ZipEntryList&) = delete;
    ~ZipEntryList();

    bool isOpen() const { return m_archive != nullptr; }
    int count() const { return static_cast<int>(m_entries.size()); }
    // The entry at a 0-based index; null when the index is out of range.
    std::shared_ptr<ZipEntry> item(int index) const;
    // The first entry whose name equals `name` exactly; -1 when there is none.
    int findByName(const std::string& name) const;

    // The list is its own enumerator: one position, moved by these.
    void resetEnumeration() { m_position = 0; }
    // The entry at the position, which then advances; null at the end.
    std::shared_ptr<ZipEntry> next();
    // Advances by one entry; false when that reaches (or is already at) the end.
    bool skip();

    // Reads the directory of the archive file (borrowed, never closed here).
    ZipStatus readDirectory(ArchiveFile& archive);
    // Starts an empty, modified archive in a file that was just created.
    ZipStatus attachNew(ArchiveFile& archive);
    // Writes back the directory when anything changed, then detaches and
    // drops every entry and forgets the archive. Reports a failed write-back.
    ZipStatus close();

    std::string comment() const { return m_comment; }
    // Stores the archive comment, switching to the modified state; without an
    // open archive it does nothing.
    ZipStatus setComment(std::string comment);

    // Compresses the file named by the entry into the archive and appends
    // the entry, replacing an entry of the same stored name.
    ZipStatus add(const std::shared_ptr<ZipEntry>& entry);
    // Adds the files that `fileName` names (wildcards "*" and "?" allowed in
    // its last component); NotApplied without an open archive. Several
    // matches are compressed ahead on worker threads and written in order;
    // the archive's bytes are those of adding them one by one.
    ZipStatus addFileByName(const std::string& fileName, int level, bool fullPath, bool refresh);
    // Removes the entry and its bytes from the archive file. On an I/O
    // failure the list stays as it was and the system's error is reported.
    ZipStatus remove(int index);
    // Drops the entry from the list without touching the file.
    ZipStatus removeFromList(int index);

    const EndRecord& endRecord() const { return m_endRecord; }
    std::uint64_t baseOffset() const { return m_baseOffset; }
    bool modified() const { return m_modified; }

private:
    ZipStatus setModified(bool on);
    ZipStatus writeDirectory();
    ZipStatus readEntries(std::uint64_t directoryStart, std::uint64_t directoryEnd);
    bool assignSpans(std::uint64_t directoryOffset);
    std::shared_ptr<ZipEntry> makeEntry() const;
    ZipStatus addEntry(const std::shared_ptr<ZipEntry>& entry, const CompressedFile* compressed);
    // Appends an entry that is in the archive, counting its name.
    void append(const std::shared_ptr<ZipEntry>& entry);
    // Compression ahead for the matches of a wildcard; none with one worker
    // or one match, where each file is compressed when its turn comes.
    std::unique_ptr<DeflateAhead> startDeflateAhead(const std::vector<std::string>& matches, int level,
                                                    bool refresh) const;

    EntryFactory m_factory;
    std::deque<std::shared_ptr<ZipEntry>> m_entries;
    // How many entries carry each name (an entry's name is fixed while it is
    // in the archive), so that looking up a name that is not there, as every
    // file added to a new archive does, needs no walk over the entries.
    std::unordered_map<std::string, int> m_nameCounts;
    std::size_t m_position = 0;
    EndRecord m_endRecord;
    std::string m_comment;
    ArchiveFile* m_archive = nullptr;
    std::uint64_t m_baseOffset = 0;
    bool m_modified = false;
};

} // namespace arkbel
