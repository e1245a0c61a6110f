// The creatable class "Dravent.clsAsyncTransfer": starts downloads through
// the transfer control of its thread's host and raises FileReadProgress and
// FileReadComplete to the sinks advised on it. All objects of a thread share
// that control; the most recently created one receives the events of every
// read of the thread.
#pragma once

#include "dravent/AsyncProperty.h"
#include "dravent/dravent_interfaces.h"

#include "platform/com/connection_point.h"
#include "platform/com/dispatch_object.h"

namespace dravent {

class clsAsyncTransfer final
    : public DispatchObject<clsAsyncTransfer, _clsAsyncTransfer, IConnectionPointContainer, ISupportErrorInfo> {
public:
    static const QString progId;

    // Loads the thread's host and makes this object the one that receives
    // its events.
    clsAsyncTransfer();

    static const DispatchTable<clsAsyncTransfer>& dispatchTable();

    // True when the read started; false when it was refused (blank key,
    // kind outside 1 to 5, the same key and kind pending). A read that
    // cannot be started fails with its error.
    HRESULT DownloadFile(BSTR strFileKey, BSTR strPath, LONG lngFileType, BSTR strData,
                         VARIANT_BOOL* started) override;
    // The most bytes a download started from now on may take, shared by the
    // thread's objects like the control; 0 leaves the library's own limit.
    // Reached through IDispatch only.
    HRESULT get_SizeLimit(LONG* bytes);
    HRESULT put_SizeLimit(LONG bytes);
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // Raised on behalf of the host; not part of the published interface.
    void RaiseFileReadComplete(const QString& strFileKey, int lngFileType, const AsyncPropertyPtr& AsyncProp,
                               const QString& strData);
    void RaiseFileReadProgress(const QString& strFileKey, int lngFileType, const AsyncPropertyPtr& AsyncProp,
                               const QString& strData);

private:
    void raise(DISPID event, const QString& key, int type, const AsyncPropertyPtr& property, const QString& data);

    EventSource m_events{*this, DIID_clsAsyncTransferEvents};
};

} // namespace dravent
