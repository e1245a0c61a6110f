/*
 * Keeps one current error object per thread, through which a failing call can tell its caller more
 * than a result code. reportError() fills an ErrorInfo, makes it current with SetErrorInfo() and
 * returns the failure code; takeFailure() later fetches it on the same thread and reads it into a
 * Failure. GetErrorInfo() empties the slot as it reads, so a description is delivered once and has
 * to be fetched before another call replaces or clears it.
 */
#include "platform/com/error_info.h"

#include "platform/com/object_base.h"

namespace platform::com {

namespace {

class ErrorInfo final : public ObjectBase<IErrorInfo, ICreateErrorInfo, ISystemErrorInfo> {
public:
    HRESULT GetGUID(GUID* guid) override { return give(guid, m_guid); }
    HRESULT GetSource(BSTR* source) override { return giveText(source, m_source); }
    HRESULT GetDescription(BSTR* description) override { return giveText(description, m_description); }
    HRESULT GetHelpFile(BSTR* helpFile) override { return giveText(helpFile, m_helpFile); }
    HRESULT GetHelpContext(DWORD* helpContext) override { return give(helpContext, m_helpContext); }

    HRESULT SetGUID(REFGUID guid) override { return keep(m_guid, guid); }
    HRESULT SetSource(const OLECHAR* source) override { return keep(m_source, fromZeroTerminated(source)); }
    HRESULT SetDescription(const OLECHAR* description) override
    {
        return keep(m_description, fromZeroTerminated(description));
    }
    HRESULT SetHelpFile(const OLECHAR* helpFile) override { return keep(m_helpFile, fromZeroTerminated(helpFile)); }
    HRESULT SetHelpContext(DWORD helpContext) override { return keep(m_helpContext, helpContext); }

    HRESULT GetSystemError(LONG* error) override { return give(error, m_systemError); }
    HRESULT SetSystemError(LONG error) override { return keep(m_systemError, error); }

private:
    template <class T>
    static HRESULT give(T* target, const T& value)
    {
        if (!target)
            return E_POINTER;
        *target = value;
        return S_OK;
    }
    static HRESULT giveText(BSTR* target, const QString& value)
    {
        if (!target)
            return E_POINTER;
        *target = toBstr(value);
        // A null from toBstr() is reported as out of memory; otherwise the caller owns the new
        // string.
        return *target ? S_OK : E_OUTOFMEMORY;
    }
    template <class T>
    static HRESULT keep(T& field, const T& value)
    {
        field = value;
        return S_OK;
    }
    // The setters take plain zero-terminated text, not only BSTRs.
    static QString fromZeroTerminated(const OLECHAR* text) { return text ? QString::fromUtf16(text) : QString(); }

    GUID m_guid = GUID_NULL;
    QString m_source;
    QString m_description;
    QString m_helpFile;
    DWORD m_helpContext = 0;
    LONG m_systemError = 0;
};

// Holds one reference to the thread's pending error; null means there is none.
thread_local ComPtr<IErrorInfo> t_currentErrorInfo;

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info)
{
    if (!info)
        return E_POINTER;
    ComPtr<ErrorInfo> object = makeObject<ErrorInfo>();
    if (!object)
        return E_OUTOFMEMORY;
    // QueryInterface takes the caller's reference, so the object outlives the local one dropped on
    // return.
    return object->QueryInterface(ICreateErrorInfo::iid, reinterpret_cast<void**>(info));
}

HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* info)
{
    if (reserved != 0)
        return E_INVALIDARG;
    // Releases the previous object. A null `info` just clears the slot, as DispatchObject::Invoke
    // does before it calls a member.
    t_currentErrorInfo = ComPtr<IErrorInfo>(info);
    return S_OK;
}

HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    *info = t_currentErrorInfo.detach();
    // detach() passed the slot's own reference to the caller, so a second call straight afterwards
    // gives null and S_FALSE.
    return *info ? S_OK : S_FALSE;
}

HRESULT reportError(const QString& description, const QString& source, REFGUID guid, HRESULT result, int systemError)
{
    ComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.out())))
        return E_OUTOFMEMORY;
    // The setters read up to the first zero, so text behind an embedded zero character is dropped.
    create->SetDescription(reinterpret_cast<const OLECHAR*>(description.utf16()));
    create->SetSource(reinterpret_cast<const OLECHAR*>(source.utf16()));
    create->SetGUID(guid);
    // Zero stands for no system error and is what a new ErrorInfo already holds.
    if (systemError != 0)
        create.as<ISystemErrorInfo>()->SetSystemError(systemError);
    SetErrorInfo(0, create.as<IErrorInfo>().get());
    // Handing the code back lets a member report and fail in one statement, return
    // reportError(...).
    return result;
}

Failure takeFailure(HRESULT result)
{
    ComPtr<IErrorInfo> info;
    // Without error info the code itself becomes the text, padded to eight digits: E_FAIL gives
    // "Automation error 0x80004005".
    if (GetErrorInfo(0, info.out()) != S_OK || !info)
        return {QStringLiteral("Automation error 0x%1").arg(static_cast<quint32>(result), 8, 16, QLatin1Char('0'))};
    Failure failure{readErrorInfo(info.get()).description};
    // An error-info object of another layer may not carry the errno.
    if (const auto system = info.as<ISystemErrorInfo>()) {
        LONG error = 0;
        if (SUCCEEDED(system->GetSystemError(&error)))
            failure.systemError = error;
    }
    return failure;
}

// This takes the error info as well, so a takeFailure() after it finds only the code to describe.
QString failureDescription(HRESULT result) { return takeFailure(result).description; }

ErrorText readErrorInfo(IErrorInfo* info)
{
    ErrorText text;
    if (!info)
        return text;
    Bstr description;
    Bstr source;
    // The two texts are read independently: a getter that fails leaves its own text empty and the
    // other is still tried.
    if (SUCCEEDED(info->GetDescription(description.out())))
        text.description = description.toString();
    if (SUCCEEDED(info->GetSource(source.out())))
        text.source = source.toString();
    return text;
}

} // namespace platform::com
