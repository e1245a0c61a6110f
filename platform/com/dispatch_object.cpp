/*
 * Turns a failure code and the thread's pending error info into an EXCEPINFO, emptying the
 * thread's slot; a missing or empty text leaves its string null.
 */
#include "platform/com/dispatch_object.h"

namespace platform::com {

void fillExceptionFromErrorInfo(HRESULT failure, EXCEPINFO* exception)
{
    *exception = EXCEPINFO{};
    exception->scode = failure;
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.out()) != S_OK)
        return;
    const ErrorText text = readErrorInfo(info.get());
    if (!text.description.isEmpty())
        exception->bstrDescription = toBstr(text.description);
    if (!text.source.isEmpty())
        exception->bstrSource = toBstr(text.source);
}

} // namespace platform::com
