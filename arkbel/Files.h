// The class Files: the entries of one archive as a COM collection, and its
// own enumerator (so only one enumeration runs at a time). It owns the
// engine's entry list, which the Archive shares; its entries are File
// objects, the same object for an entry every time it is asked for.
// Failures are reported with the source "Arkbel.Files.1".
#pragma once

#include "arkbel/ARKBELLib.h"
#include "arkbel/zip_entry_list.h"
#include "platform/com/dispatch_object.h"

#include <memory>

namespace arkbel {

class File;

class Files final : public platform::com::DispatchObject<Files, ARKBELLib::IFiles, platform::com::IEnumVARIANT,
                                                          platform::com::ISupportErrorInfo> {
public:
    Files();
    static const platform::com::DispatchTable<Files>& dispatchTable();

    const std::shared_ptr<ZipEntryList>& list() const { return m_list; }

    // IFiles
    platform::com::HRESULT get_Item(platform::com::LONG Index, ARKBELLib::IFile** pVal) override;
    platform::com::HRESULT Add(ARKBELLib::IFile* pNewVal) override;
    platform::com::HRESULT get_Count(platform::com::LONG* pVal) override;
    platform::com::HRESULT Remove(platform::com::LONG Index) override;
    platform::com::HRESULT get__NewEnum(platform::com::IUnknown** pVal) override;
    platform::com::HRESULT AddFileByName(platform::com::BSTR fileName, platform::com::SHORT Level,
                                         platform::com::VARIANT_BOOL FullPath,
                                         platform::com::VARIANT_BOOL refresh) override;
    platform::com::HRESULT RemoveFromList(platform::com::SHORT index) override;

    // IEnumVARIANT: Next takes at most one entry; Skip moves by one entry
    // whatever the count; Clone is not offered.
    platform::com::HRESULT Next(platform::com::ULONG count, platform::com::VARIANT* values,
                                platform::com::ULONG* fetched) override;
    platform::com::HRESULT Skip(platform::com::ULONG count) override;
    platform::com::HRESULT Reset() override;
    platform::com::HRESULT Clone(platform::com::IEnumVARIANT** copy) override;

private:
    platform::com::HRESULT report(const ZipStatus& status) const;
    static File* fileOf(const std::shared_ptr<ZipEntry>& entry);

    std::shared_ptr<ZipEntryList> m_list;
};

} // namespace arkbel
