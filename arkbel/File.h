// The class File: one entry of an archive (or a new entry to add) as a COM
// object. The entry itself is the engine's ZipEntry; this class answers IFile
// and ISupportErrorInfo and reports failures with the source "Arkbel.File.1".
#pragma once

#include "arkbel/ARKBELLib.h"
#include "arkbel/zip_entry.h"
#include "platform/com/dispatch_object.h"

#include <memory>

namespace arkbel {

class File final : public platform::com::DispatchObject<File, ARKBELLib::IFile, platform::com::ISupportErrorInfo>,
                   public ZipEntry {
public:
    static const platform::com::DispatchTable<File>& dispatchTable();

    // A new File held by a shared pointer for the entry list: the pointer
    // holds one COM reference and releases it when it goes. Null when no
    // object could be made.
    static std::shared_ptr<ZipEntry> makeForList();
    // The same for an existing File.
    static std::shared_ptr<ZipEntry> listReference(File* file);

    platform::com::HRESULT get_Name(platform::com::BSTR* pVal) override;
    platform::com::HRESULT put_Name(platform::com::BSTR newVal) override;
    platform::com::HRESULT Extract(platform::com::BSTR aPath, platform::com::BSTR* pFileName) override;
    platform::com::HRESULT get_Directory(platform::com::VARIANT_BOOL* pVal) override;
    platform::com::HRESULT get_CompressedSize(platform::com::LONG* pVal) override;
    platform::com::HRESULT get_UncompressedSize(platform::com::LONG* pVal) override;
    platform::com::HRESULT get_Level(platform::com::SHORT* pVal) override;
    platform::com::HRESULT put_Level(platform::com::SHORT newVal) override;
    platform::com::HRESULT get_IsDirectory(platform::com::VARIANT_BOOL* pVal) override;
    platform::com::HRESULT get_Crc32(platform::com::LONG* pVal) override;
    platform::com::HRESULT get_Comment(platform::com::BSTR* pVal) override;
    platform::com::HRESULT put_Comment(platform::com::BSTR newVal) override;
    platform::com::HRESULT get_FullPath(platform::com::VARIANT_BOOL* pVal) override;
    platform::com::HRESULT put_FullPath(platform::com::VARIANT_BOOL newVal) override;
    platform::com::HRESULT get_Index(platform::com::SHORT* pVal) override;
    platform::com::HRESULT ExtractToString(platform::com::BSTR* strResult) override;
    platform::com::HRESULT ExtractToStream(platform::com::IStream* aStream) override;
    platform::com::HRESULT get_ModificationDate(platform::com::DATE* pVal) override;
    platform::com::HRESULT put_ModificationDate(platform::com::DATE newVal) override;

private:
    platform::com::HRESULT report(const ZipStatus& status) const;
};

} // namespace arkbel
