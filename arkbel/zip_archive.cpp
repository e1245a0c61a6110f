/*
 * Couples one file with an entry list: open() and create() first close the former archive, then
 * hand the new file to the list, and drop the file again if the list fails.
 */
#include "arkbel/zip_archive.h"

namespace arkbel {

ZipArchive::ZipArchive(std::shared_ptr<ZipEntryList> files) : m_files(std::move(files)) {}

ZipArchive::~ZipArchive()
{
    (void)close();
}

ZipStatus ZipArchive::open(const std::string& name)
{
    (void)close();
    if (const ZipStatus status = ArchiveFile::openExisting(name, m_file); !status.ok()) {
        m_name.clear();
        return status;
    }
    m_name = name;
    m_readOnly = m_file->readOnly();
    if (!m_files->readDirectory(*m_file).ok()) {
        // Nothing may later write to a file that is not a valid archive.
        (void)m_files->close();
        m_file.reset();
        m_readOnly = false;
        return ZipError::InvalidZipFile;
    }
    return ZipStatus::success();
}

ZipStatus ZipArchive::create(const std::string& name)
{
    (void)close();
    if (const ZipStatus status = ArchiveFile::create(name, m_file); !status.ok()) {
        m_name.clear();
        return status;
    }
    // m_readOnly needs no assignment here, because it is false whenever no file is held.
    m_name = name;
    if (const ZipStatus status = m_files->attachNew(*m_file); !status.ok()) {
        (void)m_files->close();
        m_file.reset();
        return status;
    }
    return ZipStatus::success();
}

ZipStatus ZipArchive::close()
{
    if (!m_file)
        return ZipStatus::success();
    // The list closes first, since attached entries keep raw pointers to the file; its status is
    // held back so that a failed write-back still releases the file.
    const ZipStatus status = m_files->close();
    m_file.reset();
    m_readOnly = false;
    return status;
}

} // namespace arkbel
