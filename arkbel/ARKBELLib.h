// The type library ARKBELLib of the zip library Arkbel ("Arkbel 1.0 Type
// Library", version 1.0), for its clients: the three dual interfaces with
// their members in slot order (after the seven slots of IDispatch), their
// DISPIDs, and the identifiers and ProgIDs of the three classes.
//
//   ComPtr<IDispatch> object = platform::com::createObject(ARKBELLib::progIdArchive);
//   ComPtr<ARKBELLib::IArchive> archive = object.as<ARKBELLib::IArchive>();
//
// Every member returns an HRESULT; a member that fails with a text makes it
// the thread's error info (source: the reporting class's versioned ProgID)
// and returns DISP_E_EXCEPTION. Booleans are VARIANT_BOOL (True is -1).
#pragma once

#include "platform/com/interfaces.h"

namespace ARKBELLib {

using platform::com::BSTR;
using platform::com::CLSID;
using platform::com::DATE;
using platform::com::DISPID;
using platform::com::GUID;
using platform::com::HRESULT;
using platform::com::IID;
using platform::com::LONG;
using platform::com::SHORT;
using platform::com::VARIANT_BOOL;

inline constexpr GUID LIBID_ARKBELLib{0x8BA2FE81, 0x8506, 0x11D4, {0xBF, 0xE2, 0xCB, 0x5F, 0xED, 0x32, 0x66, 0x46}};

// "Archive Class": creatable; default interface IArchive.
inline constexpr CLSID CLSID_Archive{0x8BA2FE8E, 0x8506, 0x11D4, {0xBF, 0xE2, 0xCB, 0x5F, 0xED, 0x32, 0x66, 0x46}};
// "Files Class": not creatable by clients, though registered and served.
inline constexpr CLSID CLSID_Files{0x8BA2FE90, 0x8506, 0x11D4, {0xBF, 0xE2, 0xCB, 0x5F, 0xED, 0x32, 0x66, 0x46}};
// "File Class": creatable; default interface IFile.
inline constexpr CLSID CLSID_File{0x8BA2FE92, 0x8506, 0x11D4, {0xBF, 0xE2, 0xCB, 0x5F, 0xED, 0x32, 0x66, 0x46}};

inline constexpr const char* progIdArchive = "Arkbel.Archive.1";
inline constexpr const char* progIdFiles = "Arkbel.Files.1";
inline constexpr const char* progIdFile = "Arkbel.File.1";
inline constexpr const char* versionIndependentProgIdArchive = "Arkbel.Archive";
inline constexpr const char* versionIndependentProgIdFiles = "Arkbel.Files";
inline constexpr const char* versionIndependentProgIdFile = "Arkbel.File";

struct IFiles;

// "IFile Interface": one entry of an archive, or a new entry to add.
struct IFile : platform::com::IDispatch {
    static constexpr IID iid{0x8BA2FE91, 0x8506, 0x11D4, {0xBF, 0xE2, 0xCB, 0x5F, 0xED, 0x32, 0x66, 0x46}};
    using Base = platform::com::IDispatch;

    enum : DISPID {
        dispidName = 1,
        dispidExtract = 2,
        dispidDirectory = 3,
        dispidCompressedSize = 4,
        dispidUncompressedSize = 5,
        dispidLevel = 6,
        dispidIsDirectory = 7,
        dispidCrc32 = 8,
        dispidComment = 9,
        dispidFullPath = 10,
        dispidIndex = 11,
        dispidExtractToString = 12,
        dispidExtractToStream = 13,
        dispidModificationDate = 14,
    };

    virtual HRESULT get_Name(BSTR* pVal) = 0;                                    // 1
    virtual HRESULT put_Name(BSTR newVal) = 0;                                   // 2
    virtual HRESULT Extract(BSTR aPath, BSTR* pFileName) = 0;                    // 3
    virtual HRESULT get_Directory(VARIANT_BOOL* pVal) = 0;                       // 4
    virtual HRESULT get_CompressedSize(LONG* pVal) = 0;                          // 5
    virtual HRESULT get_UncompressedSize(LONG* pVal) = 0;                        // 6
    virtual HRESULT get_Level(SHORT* pVal) = 0;                                  // 7
    virtual HRESULT put_Level(SHORT newVal) = 0;                                 // 8
    virtual HRESULT get_IsDirectory(VARIANT_BOOL* pVal) = 0;                     // 9
    virtual HRESULT get_Crc32(LONG* pVal) = 0;                                   // 10
    virtual HRESULT get_Comment(BSTR* pVal) = 0;                                 // 11
    virtual HRESULT put_Comment(BSTR newVal) = 0;                                // 12
    virtual HRESULT get_FullPath(VARIANT_BOOL* pVal) = 0;                        // 13
    virtual HRESULT put_FullPath(VARIANT_BOOL newVal) = 0;                       // 14
    virtual HRESULT get_Index(SHORT* pVal) = 0;                                  // 15
    virtual HRESULT ExtractToString(BSTR* strResult) = 0;                        // 16
    virtual HRESULT ExtractToStream(platform::com::IStream* aStream) = 0;        // 17
    virtual HRESULT get_ModificationDate(DATE* pVal) = 0;                        // 18
    virtual HRESULT put_ModificationDate(DATE newVal) = 0;                       // 19

protected:
    ~IFile() = default;
};

// "IFiles Interface": the entries of an archive; also its own enumerator.
struct IFiles : platform::com::IDispatch {
    static constexpr IID iid{0x8BA2FE8F, 0x8506, 0x11D4, {0xBF, 0xE2, 0xCB, 0x5F, 0xED, 0x32, 0x66, 0x46}};
    using Base = platform::com::IDispatch;

    enum : DISPID {
        dispidItem = 0, // the default member
        dispidAdd = 1,
        dispidCount = 2,
        dispidRemove = 3,
        dispidNewEnum = -4,
        dispidAddFileByName = 6,
    };

    virtual HRESULT get_Item(LONG Index, IFile** pVal) = 0;                      // 1
    virtual HRESULT Add(IFile* pNewVal) = 0;                                     // 2
    virtual HRESULT get_Count(LONG* pVal) = 0;                                   // 3
    virtual HRESULT Remove(LONG Index) = 0;                                      // 4
    virtual HRESULT get__NewEnum(platform::com::IUnknown** pVal) = 0;            // 5
    virtual HRESULT AddFileByName(BSTR fileName, SHORT Level, VARIANT_BOOL FullPath,
                                  VARIANT_BOOL refresh) = 0;                     // 6
    // Not in the type library: drops an entry from the list without touching
    // the archive file.
    virtual HRESULT RemoveFromList(SHORT index) = 0;                             // 7

protected:
    ~IFiles() = default;
};

// "IArchive Interface": one archive file.
struct IArchive : platform::com::IDispatch {
    static constexpr IID iid{0x8BA2FE8D, 0x8506, 0x11D4, {0xBF, 0xE2, 0xCB, 0x5F, 0xED, 0x32, 0x66, 0x46}};
    using Base = platform::com::IDispatch;

    enum : DISPID {
        dispidOpen = 1,
        dispidCreate = 2,
        dispidName = 3,
        dispidFiles = 4,
        dispidClose = 5,
        dispidComment = 6,
        dispidReadOnly = 7,
    };

    virtual HRESULT Open(BSTR aName) = 0;                                        // 1 "Opens a Zipfile"
    virtual HRESULT Create(BSTR aName) = 0;                                      // 2
    virtual HRESULT get_Name(BSTR* pVal) = 0;                                    // 3 "Name of the zipfile"
    virtual HRESULT get_Files(IFiles** pVal) = 0;                                // 4
    virtual HRESULT Close() = 0;                                                 // 5
    virtual HRESULT get_Comment(BSTR* pVal) = 0;                                 // 6
    virtual HRESULT put_Comment(BSTR newVal) = 0;                                // 7
    virtual HRESULT get_ReadOnly(VARIANT_BOOL* pVal) = 0;                        // 8

protected:
    ~IArchive() = default;
};

} // namespace ARKBELLib
