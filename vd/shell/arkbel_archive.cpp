#include "vd/shell/arkbel_archive.h"

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/error_info.h"
#include "platform/com/server_library.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation.h"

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

void ArkbelArchive::extract(qint64 index, const QString& folder)
{
    platform::com::ComPtr<ARKBELLib::IFile> entry;
    check(filesOf(*m_archive.get())->get_Item(static_cast<platform::com::LONG>(index), entry.out()));
    check(entry->put_FullPath(platform::com::VARIANT_FALSE));
    platform::com::Bstr written;
    check(entry->Extract(platform::com::Bstr(folder).get(), written.out()));
}

} // namespace vd::shell
