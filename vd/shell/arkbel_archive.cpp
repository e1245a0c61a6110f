#include "vd/shell/arkbel_archive.h"

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/error_info.h"
#include "platform/com/server_library.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation.h"
#include "vd/core/posix_file.h"
#include "vd/core/unusable_place.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>

namespace vd::shell {

namespace {
const QString kProgId = QStringLiteral("Arkbel.Archive.1");

// The library itself failed: the installation is broken.
void checkLibrary(platform::com::HRESULT result)
{
    if (platform::com::FAILED(result))
        VD_FAIL(platform::com::failureDescription(result));
}

// The library's file must be a plain file this user can read: one that
// cannot be (no access, a folder, a link to nowhere at its name) is the
// state of the disk, told as its place with `notDone`, not a broken program.
void checkLibraryFile(const QString& path, const QString& notDone)
{
    const posix_file::Descriptor file(
        posix_file::openRetrying(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    plainFileSize(file.get(), path, notDone);
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString sentence(const QString& what, const QString& cause) { return QStringLiteral("%1: %2.").arg(what, cause); }
} // namespace

ArkbelArchive::ArkbelArchive(QString notDone) : m_notDone(std::move(notDone))
{
    using namespace platform::com;
    const QString library = installationFolder() + QStringLiteral("/Arkbel.so");
    checkLibraryFile(library, m_notDone);
    registerServerLibraryFor(kProgId, library);
    CLSID clsid{};
    checkLibrary(CLSIDFromProgID(kProgId, &clsid));
    checkLibrary(CoCreateInstance(clsid, nullptr, ARKBELLib::IArchive::iid, m_archive.outVoid()));
}

void ArkbelArchive::check(platform::com::HRESULT result, const QString& what) const
{
    if (platform::com::FAILED(result))
        failAtArchive(platform::com::takeFailure(result), what);
}

// The cause is the system's reason where a system call failed (a link, a
// folder or a fifo at the archive's name named as such), else the library's.
void ArkbelArchive::failAtArchive(const platform::com::Failure& failure, const QString& what) const
{
    const QString cause = failure.systemError != 0 ? damaged_file::openRefusal(m_shownPath, failure.systemError)
                                                   : failure.description;
    throw UnusablePlace(UnusablePlace::Kind::File, shown(m_shownPath), cause, sentence(what, cause), m_notDone);
}

// Of the extraction's failures only a file that could not be written
// carries the system's errno: its folder is named, with the system's reason.
void ArkbelArchive::failExtracting(const platform::com::Failure& failure, const Extraction& extraction) const
{
    if (failure.systemError == 0)
        failAtArchive(failure, QStringLiteral("Nothing can be restored from the archive %1").arg(shown(m_shownPath)));
    const QString folder = shown(extraction.shownFolder.isEmpty() ? extraction.folder : extraction.shownFolder);
    const QString cause = QString::fromLocal8Bit(std::strerror(failure.systemError));
    throw UnusablePlace(UnusablePlace::Kind::Folder, folder, cause,
                        sentence(QStringLiteral("The restored files cannot be written to %1").arg(folder), cause),
                        m_notDone);
}

QString ArkbelArchive::readFailure() const
{
    return QStringLiteral("The archive %1 cannot be read").arg(shown(m_shownPath));
}

platform::com::ComPtr<ARKBELLib::IFiles> ArkbelArchive::files() const
{
    platform::com::ComPtr<ARKBELLib::IFiles> files;
    check(m_archive->get_Files(files.out()), readFailure());
    return files;
}

void ArkbelArchive::Create(const QString& path, const QString& shownPath)
{
    m_shownPath = shownPath.isEmpty() ? path : shownPath;
    check(m_archive->Create(platform::com::Bstr(path).get()),
          QStringLiteral("The archive %1 cannot be created").arg(shown(m_shownPath)));
}

void ArkbelArchive::Open(const QString& path)
{
    m_shownPath = path;
    check(m_archive->Open(platform::com::Bstr(path).get()),
          QStringLiteral("The archive %1 cannot be opened").arg(shown(path)));
}

void ArkbelArchive::Close()
{
    check(m_archive->Close(), QStringLiteral("The archive %1 cannot be written").arg(shown(m_shownPath)));
}

void ArkbelArchive::AddFileByName(const QString& path, short level)
{
    check(files()->AddFileByName(platform::com::Bstr(path).get(), level, platform::com::VARIANT_FALSE,
                                 platform::com::VARIANT_FALSE),
          QStringLiteral("The file %1 cannot be added to the archive %2").arg(shown(path), shown(m_shownPath)));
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

void ArkbelArchive::extract(const std::vector<Extraction>& extractions, int workers)
{
    const std::size_t count = extractions.size();
    workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), count));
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
    std::optional<platform::com::Failure> failure;
    auto work = [&] {
        // An entry after a known failure is not started: its result would not count.
        for (std::size_t i = next++; i < count && i < firstFailure; i = next++) {
            platform::com::Bstr written;
            const platform::com::HRESULT result = entries[i]->Extract(folders[i].get(), written.out());
            if (!platform::com::FAILED(result))
                continue;
            // The error information belongs to the thread that failed.
            platform::com::Failure described = platform::com::takeFailure(result);
            const std::lock_guard lock(failureLock);
            if (i < firstFailure) {
                firstFailure = i;
                failure = std::move(described);
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int t = 1; t < workers; ++t)
            helpers.emplace_back(work);
        work();
    }
    if (failure)
        failExtracting(*failure, extractions[firstFailure]);
}

} // namespace vd::shell
