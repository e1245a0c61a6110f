/*
 * Exposes a ZipEntry as the COM object behind IFile: each member converts its arguments, calls the
 * inherited engine method and converts the result back. Engine failures pass through report, which
 * turns the status into error info under this class's ProgID. Two lifetimes meet here, since the
 * entry list keeps shared pointers while clients count COM references; listReference joins them.
 */
#include "arkbel/File.h"

#include "arkbel/com_support.h"

namespace arkbel {

using namespace platform::com;

const DispatchTable<File>& File::dispatchTable()
{
    using I = ARKBELLib::IFile;
    // A property that can be read and written has two rows with the same name and DISPID, one for
    // the get and one for the put. A new member needs its row here to be found by name.
    static const DispatchTable<File> table{
        {u"Name", I::dispidName, propertyGet(&File::get_Name)},
        {u"Name", I::dispidName, propertyPut(&File::put_Name)},
        {u"Extract", I::dispidExtract, method(&File::Extract)},
        {u"Directory", I::dispidDirectory, propertyGet(&File::get_Directory)},
        {u"CompressedSize", I::dispidCompressedSize, propertyGet(&File::get_CompressedSize)},
        {u"UncompressedSize", I::dispidUncompressedSize, propertyGet(&File::get_UncompressedSize)},
        {u"Level", I::dispidLevel, propertyGet(&File::get_Level)},
        {u"Level", I::dispidLevel, propertyPut(&File::put_Level)},
        {u"IsDirectory", I::dispidIsDirectory, propertyGet(&File::get_IsDirectory)},
        {u"Crc32", I::dispidCrc32, propertyGet(&File::get_Crc32)},
        {u"Comment", I::dispidComment, propertyGet(&File::get_Comment)},
        {u"Comment", I::dispidComment, propertyPut(&File::put_Comment)},
        {u"FullPath", I::dispidFullPath, propertyGet(&File::get_FullPath)},
        {u"FullPath", I::dispidFullPath, propertyPut(&File::put_FullPath)},
        {u"Index", I::dispidIndex, propertyGet(&File::get_Index)},
        {u"ExtractToString", I::dispidExtractToString, method(&File::ExtractToString)},
        {u"ExtractToStream", I::dispidExtractToStream, method(&File::ExtractToStream)},
        {u"ModificationDate", I::dispidModificationDate, propertyGet(&File::get_ModificationDate)},
        {u"ModificationDate", I::dispidModificationDate, propertyPut(&File::put_ModificationDate)},
    };
    return table;
}

std::shared_ptr<ZipEntry> File::makeForList()
{
    // The local pointer drops its reference on return, but listReference has taken its own by
    // then, so the object lives on with the list's reference alone.
    ComPtr<File> file = makeObject<File>();
    return file ? listReference(file.get()) : nullptr;
}

// The caller keeps its own reference; the one added here belongs to the returned pointer and its
// copies together.
std::shared_ptr<ZipEntry> File::listReference(File* file)
{
    file->AddRef();
    // The deleter captures the File and calls Release instead of delete, so the object outlives
    // the list while a client still holds it. It ignores its ZipEntry argument, as that base may
    // lie at another address than the File. If the shared pointer can't be allocated, the standard
    // has the deleter run, which gives the reference back.
    return std::shared_ptr<ZipEntry>(static_cast<ZipEntry*>(file), [file](ZipEntry*) { file->Release(); });
}

HRESULT File::report(const ZipStatus& status) const
{
    return reportStatus(status, ARKBELLib::progIdFile);
}

HRESULT File::get_Name(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = bstrFromBytes(name());
    return S_OK;
}

HRESULT File::put_Name(BSTR newVal)
{
    return report(setName(bytesFromBstr(newVal)));
}

HRESULT File::Extract(BSTR aPath, BSTR* pFileName)
{
    // The output string is set only after success, so a failed extraction leaves the caller's
    // variable untouched. A null pFileName is accepted and merely drops the name.
    std::string written;
    if (const ZipStatus status = extract(bytesFromBstr(aPath), written); !status.ok())
        return report(status);
    // A directory entry names no file: the result is left as it was.
    if (pFileName && !written.empty())
        *pFileName = bstrFromBytes(written);
    return S_OK;
}

HRESULT File::get_Directory(VARIANT_BOOL* pVal)
{
    // Unlike the plain getters this one can fail in the engine, so the status is checked first; a
    // null pVal is allowed and the answer is then dropped.
    bool isDirectory = false;
    if (const ZipStatus status = directory(isDirectory); !status.ok())
        return report(status);
    if (pVal)
        *pVal = toVariantBool(isDirectory);
    return S_OK;
}

HRESULT File::get_CompressedSize(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(compressedSize());
    return S_OK;
}

HRESULT File::get_UncompressedSize(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(uncompressedSize());
    return S_OK;
}

HRESULT File::get_Level(SHORT* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<SHORT>(level());
    return S_OK;
}

HRESULT File::put_Level(SHORT newVal)
{
    return report(setLevel(newVal));
}

HRESULT File::get_IsDirectory(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = toVariantBool(isDirectoryOnDisk());
    return S_OK;
}

// LONG is signed, so a checksum with its top bit set reads as negative: 0xFFFFFFFF arrives as -1.
// Clients must compare the bits, not the magnitude.
HRESULT File::get_Crc32(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<LONG>(crc32());
    return S_OK;
}

HRESULT File::get_Comment(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = bstrFromBytes(comment());
    return S_OK;
}

HRESULT File::put_Comment(BSTR newVal)
{
    return report(setComment(bytesFromBstr(newVal)));
}

HRESULT File::get_FullPath(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = toVariantBool(fullPath());
    return S_OK;
}

HRESULT File::put_FullPath(VARIANT_BOOL newVal)
{
    // Anything but zero counts as true, so a client passing 1 gets the same as one passing
    // VARIANT_TRUE, which is -1.
    setFullPath(newVal != VARIANT_FALSE);
    return S_OK;
}

HRESULT File::get_Index(SHORT* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<SHORT>(index());
    return S_OK;
}

HRESULT File::ExtractToString(BSTR* strResult)
{
    // The whole content is gathered in memory before the BSTR is made; on failure strResult is not
    // written.
    std::string text;
    if (const ZipStatus status = extractToString(text); !status.ok())
        return report(status);
    if (strResult)
        *strResult = bstrFromBytes(text);
    return S_OK;
}

HRESULT File::ExtractToStream(IStream* aStream)
{
    if (!aStream)
        return E_POINTER;
    // The engine hands its output to this callback, which answers true only when the stream took
    // the full piece. A Write that returns S_OK but stores 1000 of 4096 bytes therefore counts as
    // a failure.
    return report(extractToStream([aStream](const std::uint8_t* bytes, std::size_t count) {
        ULONG written = 0;
        return SUCCEEDED(aStream->Write(bytes, static_cast<ULONG>(count), &written)) && written == count;
    }));
}

HRESULT File::get_ModificationDate(DATE* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = modificationDate();
    return S_OK;
}

HRESULT File::put_ModificationDate(DATE newVal)
{
    setModificationDate(newVal);
    return S_OK;
}

} // namespace arkbel
