// The hidden host of a thread: it holds the thread's transfer control and the
// clsAsyncTransfer object that receives the control's events, and passes
// each event on to that object. Loaded by the first clsAsyncTransfer of the
// thread; it stays, keeping that object alive, until the application quits
// or its object goes, when unfinished reads are cancelled and their partial
// files removed.
#pragma once

#include "dravent/ctlAsyncTransfer.h"

#include "platform/com/com_ptr.h"

#include <QObject>

namespace dravent {

class clsAsyncTransfer;

class forAsyncTransfer final : public QObject {
    Q_OBJECT

public:
    // The calling thread's host; loading a loaded host does nothing.
    static forAsyncTransfer& Load();

    ctlAsyncTransfer& asfTransfer() { return m_asfTransfer; }
    // The object that receives the events from now on.
    void setObjAsyncTransfer(clsAsyncTransfer* object);

private:
    forAsyncTransfer();
    ~forAsyncTransfer() override;

    static void Unload();
    void asfTransfer_FileReadComplete(const QString& strFileKey, int lngFileType, const AsyncPropertyPtr& AsyncProp,
                                      const QString& strData);
    void asfTransfer_FileReadProgress(const QString& strFileKey, int lngFileType, const AsyncPropertyPtr& AsyncProp,
                                      const QString& strData);

    ctlAsyncTransfer m_asfTransfer;
    platform::com::ComPtr<clsAsyncTransfer> m_objAsyncTransfer;
};

} // namespace dravent
