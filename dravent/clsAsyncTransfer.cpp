/*
 * Bridges COM callers and the thread's transfer control. Calls arrive through the interface or the
 * dispatch table, go to the control held by the thread's host, and come back as an HRESULT, with a
 * TransferError turned into COM error information. Events travel the other way: the host calls the
 * Raise methods, and raise() packs the arguments for the sinks in m_events. The size limit is kept
 * in the control, not here, so setting it through one object changes it for the whole thread.
 */
#include "dravent/clsAsyncTransfer.h"

#include "dravent/AsyncPropertyObject.h"
#include "dravent/forAsyncTransfer.h"

namespace dravent {

const QString clsAsyncTransfer::progId = QStringLiteral("Dravent.clsAsyncTransfer");

clsAsyncTransfer::clsAsyncTransfer()
{
    // The host holds a reference from here on, so this object can outlive its creator's last
    // release, until a newer object replaces it or the host is unloaded.
    forAsyncTransfer::Load().setObjAsyncTransfer(this);
}

const DispatchTable<clsAsyncTransfer>& clsAsyncTransfer::dispatchTable()
{
    static const DispatchTable<clsAsyncTransfer> table{
        {u"DownloadFile", DISPID_DownloadFile, method(&_clsAsyncTransfer::DownloadFile)},
        {u"SizeLimit", DISPID_SizeLimit, propertyGet(&clsAsyncTransfer::get_SizeLimit)},
        {u"SizeLimit", DISPID_SizeLimit, propertyPut(&clsAsyncTransfer::put_SizeLimit)},
    };
    return table;
}

HRESULT clsAsyncTransfer::DownloadFile(BSTR strFileKey, BSTR strPath, LONG lngFileType, BSTR strData,
                                       VARIANT_BOOL* started)
{
    if (!started)
        return E_POINTER;
    // A refused download is not an error: it returns S_OK with *started false. When a
    // TransferError is thrown, *started is left unwritten.
    try {
        *started = toVariantBool(forAsyncTransfer::Load().asfTransfer().DownloadFile(
            fromBstr(strFileKey), fromBstr(strPath), lngFileType, fromBstr(strData)));
        return S_OK;
    } catch (const TransferError& error) {
        return reportError(error.description(), progId, _clsAsyncTransfer::iid, error.code());
    }
}

HRESULT clsAsyncTransfer::get_SizeLimit(LONG* bytes)
{
    if (!bytes)
        return E_POINTER;
    *bytes = static_cast<LONG>(forAsyncTransfer::Load().asfTransfer().sizeLimit());
    return S_OK;
}

HRESULT clsAsyncTransfer::put_SizeLimit(LONG bytes)
{
    if (bytes < 0)
        return E_INVALIDARG;
    forAsyncTransfer::Load().asfTransfer().setSizeLimit(bytes);
    return S_OK;
}

HRESULT clsAsyncTransfer::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    return m_events.find(iid, point);
}

void clsAsyncTransfer::RaiseFileReadComplete(const QString& strFileKey, int lngFileType,
                                             const AsyncPropertyPtr& AsyncProp, const QString& strData)
{
    raise(DISPID_FileReadComplete, strFileKey, lngFileType, AsyncProp, strData);
}

void clsAsyncTransfer::RaiseFileReadProgress(const QString& strFileKey, int lngFileType,
                                             const AsyncPropertyPtr& AsyncProp, const QString& strData)
{
    raise(DISPID_FileReadProgress, strFileKey, lngFileType, AsyncProp, strData);
}

void clsAsyncTransfer::raise(DISPID event, const QString& key, int type, const AsyncPropertyPtr& property,
                             const QString& data)
{
    // A sink may release this object while it handles the event.
    const ComPtr<clsAsyncTransfer> keepAlive(this);
    const ComPtr<AsyncPropertyObject> propertyObject = makeObject<AsyncPropertyObject>(property);
    if (!propertyObject)
        return;
    // The property object goes by reference, as a pointer to the sender's
    // own reference.
    IDispatch* dispatch = propertyObject.get();
    // A VT_BYREF variant owns nothing, so clearing it releases no reference; `dispatch` and
    // propertyObject must both stay in scope until fire() returns.
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BYREF | VT_DISPATCH;
    reference.ppdispVal = &dispatch;
    m_events.fire(event, {Variant(key), Variant(static_cast<LONG>(type)), Variant::adopt(&reference), Variant(data)});
}

} // namespace dravent
