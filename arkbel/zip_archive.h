// One archive file and its entry list: open or create a file, work on its
// entries, close it. The archive owns the file; the list (which a client may
// keep longer than the archive) only borrows it.
#pragma once

#include "arkbel/archive_file.h"
#include "arkbel/zip_entry_list.h"
#include "arkbel/zip_status.h"

#include <memory>
#include <string>

namespace arkbel {

class ZipArchive {
public:
    explicit ZipArchive(std::shared_ptr<ZipEntryList> files = std::make_shared<ZipEntryList>());
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    // Closes the archive as close() does.
    ~ZipArchive();

    // Closes an open archive, then opens `name` and reads its directory. A
    // file that cannot be opened gives the system's error and an empty
    // name; a file that is no valid archive gives InvalidZipFile and is
    // closed again, keeping the name.
    ZipStatus open(const std::string& name);
    // Closes an open archive, then creates (or empties) `name` as a new,
    // empty archive.
    ZipStatus create(const std::string& name);
    // Writes back what changed and closes the file; nothing without an open
    // archive. Reports a directory that could not be written.
    ZipStatus close();

    bool isOpen() const { return m_file != nullptr; }
    const std::string& name() const { return m_name; }
    bool readOnly() const { return m_readOnly; }
    ZipEntryList& files() { return *m_files; }
    const std::shared_ptr<ZipEntryList>& sharedFiles() const { return m_files; }
    std::string comment() const { return m_files->comment(); }
    ZipStatus setComment(std::string comment) { return m_files->setComment(std::move(comment)); }

private:
    std::shared_ptr<ZipEntryList> m_files;
    std::unique_ptr<ArchiveFile> m_file;
    std::string m_name;
    bool m_readOnly = false;
};

} // namespace arkbel
