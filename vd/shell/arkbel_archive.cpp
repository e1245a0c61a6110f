#include "vd/shell/arkbel_archive.h"

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/error_info.h"
#include "platform/com/server_library.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation.h"
#include "vd/shell/backup_stop.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace vd::shell {

namespace {
const QString kProgId = QStringLiteral("Arkbel.Archive.1");

// The library itself failed: the installation is broken.
void checkLibrary(platform::com::HRESULT result)
{
    if (platform::com::FAILED(result))
        VD_FAIL(platform::com::failureDescription(result));
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }
} // namespace

ArkbelArchive::ArkbelArchive()
{
    using namespace platform::com;
    registerServerLibraryFor(kProgId, installationFolder() + QStringLiteral("/Arkbel.so"));
    CLSID clsid{};
    checkLibrary(CLSIDFromProgID(kProgId, &clsid));
    checkLibrary(CoCreateInstance(clsid, nullptr, ARKBELLib::IArchive::iid, m_archive.outVoid()));
}

void ArkbelArchive::check(platform::com::HRESULT result, const QString& what) const
{
    if (platform::com::FAILED(result))
        VD_BACKUP_STOP(QStringLiteral("%1: %2").arg(what, platform::com::failureDescription(result)));
}

QString ArkbelArchive::readFailure() const
{
    return QStringLiteral("The archive %1 cannot be read").arg(shown(m_path));
}

platform::com::ComPtr<ARKBELLib::IFiles> ArkbelArchive::files() const
{
    platform::com::ComPtr<ARKBELLib::IFiles> files;
    check(m_archive->get_Files(files.out()), readFailure());
    return files;
}

void ArkbelArchive::Create(const QString& path)
{
    m_path = path;
    check(m_archive->Create(platform::com::Bstr(path).get()),
          QStringLiteral("The archive %1 cannot be created").arg(shown(path)));
}

void ArkbelArchive::Open(const QString& path)
{
    m_path = path;
    check(m_archive->Open(platform::com::Bstr(path).get()),
          QStringLiteral("The archive %1 cannot be opened").arg(shown(path)));
}

void ArkbelArchive::Close()
{
    check(m_archive->Close(), QStringLiteral("The archive %1 cannot be written").arg(shown(m_path)));
}

void ArkbelArchive::AddFileByName(const QString& path, short level)
{
    check(files()->AddFileByName(platform::com::Bstr(path).get(), level, platform::com::VARIANT_FALSE,
                                 platform::com::VARIANT_FALSE),
          QStringLiteral("The file %1 cannot be added to the archive %2").arg(shown(path), shown(m_path)));
}

QStringList ArkbelArchive::entryNames()
{
    const auto list = files();
    platform::com::LONG count = 0;
    check(list->get_Count(&count), readFailure());
    QStringList names;
    for (platform::com::LONG i = 0; i < count; ++i) {
        platform::com::ComPtr<ARKBELLib::IFile> entry;
        check(list->get_Item(i, entry.out()), readFailure());
        platform::com::Bstr name;
        check(entry->get_Name(name.out()), readFailure());
        names.append(name.toString());
    }
    return names;
}

platform::com::ComPtr<ARKBELLib::IFile> ArkbelArchive::entryWithoutPath(qint64 index)
{
    platform::com::ComPtr<ARKBELLib::IFile> entry;
    check(files()->get_Item(static_cast<platform::com::LONG>(index), entry.out()), readFailure());
    check(entry->put_FullPath(platform::com::VARIANT_FALSE), readFailure());
    return entry;
}

QString ArkbelArchive::extractFailure() const
{
    return QStringLiteral("Nothing can be restored from the archive %1").arg(shown(m_path));
}

void ArkbelArchive::extract(qint64 index, const QString& folder)
{
    platform::com::Bstr written;
    check(entryWithoutPath(index)->Extract(platform::com::Bstr(folder).get(), written.out()), extractFailure());
}

void ArkbelArchive::extract(const std::vector<Extraction>& extractions, int workers)
{
    const std::size_t count = extractions.size();
    workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), count));
    if (workers <= 1) {
        for (const Extraction& extraction : extractions)
            extract(extraction.entry, extraction.folder);
        return;
    }
    // The entries are looked up here; the threads only extract, each entry
    // on its own, with the archive read at positions (no shared offset).
    std::vector<platform::com::ComPtr<ARKBELLib::IFile>> entries;
    std::vector<platform::com::Bstr> folders;
    entries.reserve(count);
    folders.reserve(count);
    for (const Extraction& extraction : extractions) {
        entries.push_back(entryWithoutPath(extraction.entry));
        folders.emplace_back(extraction.folder);
    }
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> firstFailure = count;
    std::mutex failureLock;
    QString failure;
    auto work = [&] {
        // An entry after a known failure is not started: its result would not count.
        for (std::size_t i = next++; i < count && i < firstFailure; i = next++) {
            platform::com::Bstr written;
            const platform::com::HRESULT result = entries[i]->Extract(folders[i].get(), written.out());
            if (!platform::com::FAILED(result))
                continue;
            // The error information belongs to the thread that failed.
            const QString description = platform::com::failureDescription(result);
            const std::lock_guard lock(failureLock);
            if (i < firstFailure) {
                firstFailure = i;
                failure = description;
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int t = 1; t < workers; ++t)
            helpers.emplace_back(work);
        work();
    }
    if (firstFailure < count)
        VD_BACKUP_STOP(QStringLiteral("%1: %2").arg(extractFailure(), failure));
}

} // namespace vd::shell
