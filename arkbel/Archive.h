// The class Archive: one archive file as a COM object, holding its one Files
// collection for its whole life. Releasing the last reference closes the
// archive as Close does (what changed is written back). Failures are
// reported with the source "Arkbel.Archive.1".
#pragma once

#include "arkbel/ARKBELLib.h"
#include "arkbel/Files.h"
#include "arkbel/zip_archive.h"
#include "platform/com/dispatch_object.h"

namespace arkbel {

class Archive final
    : public platform::com::DispatchObject<Archive, ARKBELLib::IArchive, platform::com::ISupportErrorInfo> {
public:
    Archive();
    static const platform::com::DispatchTable<Archive>& dispatchTable();

    platform::com::HRESULT Open(platform::com::BSTR aName) override;
    platform::com::HRESULT Create(platform::com::BSTR aName) override;
    platform::com::HRESULT get_Name(platform::com::BSTR* pVal) override;
    platform::com::HRESULT get_Files(ARKBELLib::IFiles** pVal) override;
    platform::com::HRESULT Close() override;
    platform::com::HRESULT get_Comment(platform::com::BSTR* pVal) override;
    platform::com::HRESULT put_Comment(platform::com::BSTR newVal) override;
    platform::com::HRESULT get_ReadOnly(platform::com::VARIANT_BOOL* pVal) override;

private:
    platform::com::HRESULT report(const ZipStatus& status) const;

    platform::com::ComPtr<Files> m_files;
    ZipArchive m_archive; // declared after m_files: it is closed before the collection goes
};

} // namespace arkbel
