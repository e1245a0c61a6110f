#include "vd/shell/arkbel_archive.h"

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/error_info.h"
#include "platform/com/server_library.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace vd::shell {

namespace {
const QString kProgId = QStringLiteral("Arkbel.Archive.1");

void check(platform::com::HRESULT result)
{
    if (platform::com::FAILED(result))
        VD_FAIL(platform::com::failureDescription(result));
}

platform::com::ComPtr<ARKBELLib::IFiles> filesOf(ARKBELLib::IArchive& archive)
{
    platform::com::ComPtr<ARKBELLib::IFiles> files;
    check(archive.get_Files(files.out()));
    return files;
}
} // namespace

ArkbelArchive::ArkbelArchive()
{
    using namespace platform::com;
    registerServerLibraryFor(kProgId, installationFolder() + QStringLiteral("/Arkbel.so"));
    CLSID clsid{};
    check(CLSIDFromProgID(kProgId, &clsid));
    check(CoCreateInstance(clsid, nullptr, ARKBELLib::IArchive::iid, m_archive.outVoid()));
}

void ArkbelArchive::Create(const QString& path) { check(m_archive->Create(platform::com::Bstr(path).get())); }

void ArkbelArchive::Open(const QString& path) { check(m_archive->Open(platform::com::Bstr(path).get())); }

void ArkbelArchive::Close() { check(m_archive->Close()); }

void ArkbelArchive::AddFileByName(const QString& path, short level)
{
    check(filesOf(*m_archive.get())->AddFileByName(platform::com::Bstr(path).get(), level, platform::com::VARIANT_FALSE,
                                             platform::com::VARIANT_FALSE));
}

QStringList ArkbelArchive::entryNames()
{
    const auto files = filesOf(*m_archive.get());
    platform::com::LONG count = 0;
    check(files->get_Count(&count));
    QStringList names;
    for (platform::com::LONG i = 0; i < count; ++i) {
        platform::com::ComPtr<ARKBELLib::IFile> entry;
        check(files->get_Item(i, entry.out()));
        platform::com::Bstr name;
        check(entry->get_Name(name.out()));
        names.append(name.toString());
    }
    return names;
}

platform::com::ComPtr<ARKBELLib::IFile> ArkbelArchive::entryWithoutPath(qint64 index)
{
    platform::com::ComPtr<ARKBELLib::IFile> entry;
    check(filesOf(*m_archive.get())->get_Item(static_cast<platform::com::LONG>(index), entry.out()));
    check(entry->put_FullPath(platform::com::VARIANT_FALSE));
    return entry;
}

void ArkbelArchive::extract(qint64 index, const QString& folder)
{
    platform::com::Bstr written;
    check(entryWithoutPath(index)->Extract(platform::com::Bstr(folder).get(), written.out()));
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
        VD_FAIL(failure);
}

} // namespace vd::shell
