/*
 * Carries text both ways through QString and sorts an engine status into either a bare HRESULT or
 * a recorded error.
 */
#include "arkbel/com_support.h"

#include "platform/com/error_info.h"

namespace arkbel {

using namespace platform::com;

std::string bytesFromBstr(const OLECHAR* text)
{
    return fromBstr(text).toStdString();
}

BSTR bstrFromBytes(const std::string& bytes)
{
    return toBstr(QString::fromStdString(bytes));
}

HRESULT reportStatus(const ZipStatus& status, const char* sourceProgId, REFGUID guid)
{
    switch (status.error()) {
    case ZipError::None: return S_OK;
    case ZipError::NotApplied: return S_FALSE;
    case ZipError::IndexOutOfRange: return E_INVALIDARG;
    // Statuses without a case above all end here, so a new ZipError reports DISP_E_EXCEPTION until
    // given one.
    default:
        return reportError(QString::fromStdString(status.message()), QString::fromLatin1(sourceProgId), guid,
                           DISP_E_EXCEPTION, status.systemError());
    }
}

} // namespace arkbel
