// What the transfer library publishes: the identifiers of its type library,
// class, interfaces and enumeration, the class's default interface and the
// dispatch identifiers of its method and events.
#pragma once

#include "platform/com/interfaces.h"

namespace dravent {

using namespace platform::com;

// Type library "Dravent".
constexpr GUID LIBID_Dravent{0x99E6ABB5, 0x1174, 0x11D3, {0x83, 0x9F, 0x00, 0x00, 0x86, 0x20, 0x35, 0x21}};
// The creatable class "Dravent.clsAsyncTransfer".
constexpr CLSID CLSID_clsAsyncTransfer{0x99E6ABBB, 0x1174, 0x11D3, {0x83, 0x9F, 0x00, 0x00, 0x86, 0x20, 0x35, 0x21}};
// The event (source) interface "__clsAsyncTransfer", dispatch only.
constexpr IID DIID_clsAsyncTransferEvents{0x61EE4800, 0x1965, 0x11D3,
                                          {0x83, 0xC5, 0x00, 0x00, 0x86, 0x20, 0x35, 0x21}};
// The enumeration enumDownloadFileTypes (dravent/enumDownloadFileTypes.h).
constexpr GUID GUID_enumDownloadFileTypes{0x61EE47FF, 0x1965, 0x11D3,
                                          {0x83, 0xC5, 0x00, 0x00, 0x86, 0x20, 0x35, 0x21}};

constexpr DISPID DISPID_DownloadFile = 0x60030001;
// The property SizeLimit (Long, bytes), reached through IDispatch only: the
// most a download started from then on may take; 0 for the library's own.
constexpr DISPID DISPID_SizeLimit = 0x60030002;
constexpr DISPID DISPID_FileReadComplete = 1;
constexpr DISPID DISPID_FileReadProgress = 2;

// The class's default interface, dual.
struct _clsAsyncTransfer : IDispatch {
    static constexpr IID iid{0x61EE47FE, 0x1965, 0x11D3, {0x83, 0xC5, 0x00, 0x00, 0x86, 0x20, 0x35, 0x21}};
    using Base = IDispatch;

    // Used to begin a download of a file.
    virtual HRESULT DownloadFile(BSTR strFileKey, BSTR strPath, LONG lngFileType, BSTR strData,
                                 VARIANT_BOOL* started) = 0;

protected:
    ~_clsAsyncTransfer() = default;
};

} // namespace dravent
