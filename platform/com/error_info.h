// The thread's current error info: a failing member describes its failure in
// an error-info object and makes it the thread's; the caller takes it after
// the call. Each thread has its own, shared by the program and every library
// it loads.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"

#include <QString>

namespace platform::com {

// An empty error-info object that also answers IErrorInfo.
VD_COM_API HRESULT CreateErrorInfo(ICreateErrorInfo** info);
// Replaces the thread's error info (null clears it). `reserved` must be 0.
VD_COM_API HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info);
// Hands over the thread's error info and clears it; S_FALSE and null when
// there is none.
VD_COM_API HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info);

// For servers: describes a failure as the thread's error info and returns
// `result` (DISP_E_EXCEPTION unless given). `source` is the reporting class's
// ProgID, `guid` the interface that failed (GUID_NULL when none is named),
// `systemError` the errno of the failed system call behind it (0: none).
VD_COM_API HRESULT reportError(const QString& description, const QString& source, REFGUID guid = GUID_NULL,
                    HRESULT result = DISP_E_EXCEPTION, int systemError = 0);

// The description and source of an error-info object, empty where missing.
struct ErrorText {
    QString description;
    QString source;
};
VD_COM_API ErrorText readErrorInfo(IErrorInfo* info);

// What a failed call reports: the description of the thread's error info
// (which it takes), or "Automation error 0x..." with the result when the
// failing member left none; and the errno of the system call that failed
// beneath it, 0 when none did or the member did not say.
struct Failure {
    QString description;
    int systemError = 0;
};
VD_COM_API Failure takeFailure(HRESULT result);
// The description alone.
VD_COM_API QString failureDescription(HRESULT result);

} // namespace platform::com
