// What the three classes share: texts between automation strings and the
// engine's bytes (UTF-8, the code page of this system's file names), and the
// translation of an engine status into an HRESULT and the thread's error info.
#pragma once

#include "arkbel/zip_status.h"
#include "platform/com/bstr.h"
#include "platform/com/com_types.h"

#include <string>

namespace arkbel {

std::string bytesFromBstr(const platform::com::OLECHAR* text);
platform::com::BSTR bstrFromBytes(const std::string& bytes);

// S_OK, S_FALSE (no effect) or E_INVALIDARG (bad index) without error info;
// an error with a text becomes the thread's error info, with the ProgID of
// the reporting class as its source, `guid` as its GUID and the errno of a
// failed system call behind it, and gives DISP_E_EXCEPTION.
platform::com::HRESULT reportStatus(const ZipStatus& status, const char* sourceProgId,
                                    platform::com::REFGUID guid = platform::com::GUID_NULL);

} // namespace arkbel
