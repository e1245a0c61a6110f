/*
 * Presents the engine's entry list as a COM collection that is also its own enumerator. Items
 * leave as File objects with a reference added for the caller, and list operations return a
 * ZipStatus that report turns into an HRESULT. The enumeration position is kept in the list, not
 * in a separate enumerator object.
 */
#include "arkbel/Files.h"

#include "arkbel/File.h"
#include "arkbel/com_support.h"

namespace arkbel {

using namespace platform::com;

namespace {

// Failures of the entry being added that Add passes on as its own, with
// the GUID of IFiles.
bool isEntryFailure(ZipError error)
{
    return error == ZipError::CantOpenFile || error == ZipError::CompressFailed
           || error == ZipError::NoZipArchiveOpened;
}

} // namespace

// The list is given File's factory, so the entries it makes itself are File objects too and fileOf
// can recover them.
Files::Files() : m_list(std::make_shared<ZipEntryList>(&File::makeForList)) {}

const DispatchTable<Files>& Files::dispatchTable()
{
    using I = ARKBELLib::IFiles;
    static const DispatchTable<Files> table{
        {u"Item", I::dispidItem, propertyGet(&Files::get_Item)},
        {u"Add", I::dispidAdd, method(&Files::Add)},
        {u"Count", I::dispidCount, propertyGet(&Files::get_Count)},
        {u"Remove", I::dispidRemove, method(&Files::Remove)},
        {u"_NewEnum", I::dispidNewEnum, propertyGet(&Files::get__NewEnum)},
        {u"AddFileByName", I::dispidAddFileByName, method(&Files::AddFileByName)},
    };
    return table;
}

// The interface GUID in the error info depends on the error: entry failures name IFiles, the
// others carry GUID_NULL.
HRESULT Files::report(const ZipStatus& status) const
{
    return reportStatus(status, ARKBELLib::progIdFiles,
                        isEntryFailure(status.error()) ? ARKBELLib::IFiles::iid : GUID_NULL);
}

// Gives null both for an empty pointer and for an entry that is not a File; callers test for this
// one result.
File* Files::fileOf(const std::shared_ptr<ZipEntry>& entry)
{
    return dynamic_cast<File*>(entry.get());
}

HRESULT Files::get_Item(LONG Index, ARKBELLib::IFile** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    File* file = fileOf(m_list->item(Index));
    if (!file)
        return E_INVALIDARG;
    file->AddRef();
    *pVal = file;
    return S_OK;
}

HRESULT Files::Add(ARKBELLib::IFile* pNewVal)
{
    // Only entries of this library can be added: they carry the engine's entry.
    auto* file = dynamic_cast<File*>(pNewVal);
    // A null pNewVal ends here as well, since a dynamic_cast of null yields null.
    if (!file)
        return E_INVALIDARG;
    // The list holds the caller's own object, not a copy.
    return report(m_list->add(File::listReference(file)));
}

HRESULT Files::get_Count(LONG* pVal)
{
    if (!pVal)
        return E_INVALIDARG;
    *pVal = m_list->count();
    return S_OK;
}

HRESULT Files::Remove(LONG Index)
{
    return report(m_list->remove(Index));
}

HRESULT Files::get__NewEnum(IUnknown** pVal)
{
    if (!pVal)
        return E_POINTER;
    // Each request for an enumerator starts again at the beginning, which also rewinds a loop
    // already running on this collection.
    m_list->resetEnumeration();
    AddRef();
    *pVal = static_cast<IEnumVARIANT*>(this);
    return S_OK;
}

HRESULT Files::AddFileByName(BSTR fileName, SHORT Level, VARIANT_BOOL FullPath, VARIANT_BOOL refresh)
{
    return report(m_list->addFileByName(bytesFromBstr(fileName), Level, FullPath != VARIANT_FALSE,
                                        refresh != VARIANT_FALSE));
}

HRESULT Files::RemoveFromList(SHORT index)
{
    return report(m_list->removeFromList(index));
}

HRESULT Files::Next(ULONG count, VARIANT* values, ULONG* fetched)
{
    if (count > 1)
        return E_INVALIDARG;
    if (!values)
        return E_POINTER;
    // VariantInit overwrites without freeing, so the caller must pass a variant that holds
    // nothing. At the end of the list it stays VT_EMPTY with a fetched count of 0.
    VariantInit(values);
    if (fetched)
        *fetched = 0;
    File* file = fileOf(m_list->next());
    if (!file)
        return S_FALSE;
    // The reference travels in the variant, and the caller's VariantClear releases it.
    file->AddRef();
    values->vt = VT_DISPATCH;
    values->pdispVal = static_cast<ARKBELLib::IFile*>(file);
    if (fetched)
        *fetched = 1;
    return S_OK;
}

HRESULT Files::Skip(ULONG)
{
    return m_list->skip() ? S_OK : E_INVALIDARG;
}

HRESULT Files::Reset()
{
    m_list->resetEnumeration();
    return S_OK;
}

HRESULT Files::Clone(IEnumVARIANT** copy)
{
    if (copy)
        *copy = nullptr;
    return E_NOTIMPL;
}

} // namespace arkbel
