/*
 * Serves IArchive on top of a ZipArchive engine object and a Files collection that share one entry
 * list. Incoming strings become bytes, the engine does the work, and its ZipStatus goes through
 * report to become the HRESULT. Plain getters skip report, check their result pointer and answer
 * S_OK.
 */
#include "arkbel/Archive.h"

#include "arkbel/com_support.h"

#include <new>

namespace arkbel {

using namespace platform::com;

namespace {

// Throws instead of returning null, because the constructor uses the result at once to fetch the
// list.
ComPtr<Files> makeFiles()
{
    ComPtr<Files> files = makeObject<Files>();
    if (!files)
        throw std::bad_alloc();
    return files;
}

} // namespace

// The order rests on the member declarations: m_files must exist before m_archive asks it for the
// list both will work on.
Archive::Archive() : m_files(makeFiles()), m_archive(m_files->list()) {}

const DispatchTable<Archive>& Archive::dispatchTable()
{
    using I = ARKBELLib::IArchive;
    static const DispatchTable<Archive> table{
        {u"Open", I::dispidOpen, method(&Archive::Open)},
        {u"Create", I::dispidCreate, method(&Archive::Create)},
        {u"Name", I::dispidName, propertyGet(&Archive::get_Name)},
        {u"Files", I::dispidFiles, propertyGet(&Archive::get_Files)},
        {u"Close", I::dispidClose, method(&Archive::Close)},
        {u"Comment", I::dispidComment, propertyGet(&Archive::get_Comment)},
        {u"Comment", I::dispidComment, propertyPut(&Archive::put_Comment)},
        {u"ReadOnly", I::dispidReadOnly, propertyGet(&Archive::get_ReadOnly)},
    };
    return table;
}

HRESULT Archive::report(const ZipStatus& status) const
{
    return reportStatus(status, ARKBELLib::progIdArchive);
}

HRESULT Archive::Open(BSTR aName)
{
    return report(m_archive.open(bytesFromBstr(aName)));
}

HRESULT Archive::Create(BSTR aName)
{
    return report(m_archive.create(bytesFromBstr(aName)));
}

HRESULT Archive::get_Name(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = bstrFromBytes(m_archive.name());
    return S_OK;
}

HRESULT Archive::get_Files(ARKBELLib::IFiles** pVal)
{
    if (!pVal)
        return E_POINTER;
    // The caller gets its own reference to the one collection and must release it; repeated calls
    // hand out the same object.
    m_files->AddRef();
    *pVal = m_files.get();
    return S_OK;
}

HRESULT Archive::Close()
{
    return report(m_archive.close());
}

HRESULT Archive::get_Comment(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = bstrFromBytes(m_archive.comment());
    return S_OK;
}

HRESULT Archive::put_Comment(BSTR newVal)
{
    return report(m_archive.setComment(bytesFromBstr(newVal)));
}

HRESULT Archive::get_ReadOnly(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = toVariantBool(m_archive.readOnly());
    return S_OK;
}

} // namespace arkbel
