/*
 * Keeps one host per thread, made on demand, that joins the transfer control's signals to the one
 * clsAsyncTransfer object receiving events. Progress and completion reach the two handlers here,
 * which pass them on unchanged, or drop them when no receiver is set.
 */
#include "dravent/forAsyncTransfer.h"

#include "dravent/clsAsyncTransfer.h"

#include <QCoreApplication>

#include <utility>

namespace dravent {

namespace {

thread_local forAsyncTransfer* t_host = nullptr;

} // namespace

forAsyncTransfer& forAsyncTransfer::Load()
{
    if (!t_host) {
        t_host = new forAsyncTransfer();
        // Unloaded when the application leaves its event loop, or, when the
        // program ends without that loop ever having ended, when the
        // application object goes.
        if (QCoreApplication* application = QCoreApplication::instance())
            connect(application, &QCoreApplication::aboutToQuit, t_host, &forAsyncTransfer::Unload);
        qAddPostRoutine(&forAsyncTransfer::Unload);
    }
    return *t_host;
}

void forAsyncTransfer::Unload()
{
    // Not called again once the library may have been unloaded.
    qRemovePostRoutine(&forAsyncTransfer::Unload);
    // The pointer is cleared before the destructor runs, so code reached during destruction cannot
    // find the dying host through it. Without a host this deletes null, which does nothing.
    delete std::exchange(t_host, nullptr);
}

forAsyncTransfer::forAsyncTransfer()
{
    connect(&m_asfTransfer, &ctlAsyncTransfer::FileReadComplete, this,
            &forAsyncTransfer::asfTransfer_FileReadComplete);
    connect(&m_asfTransfer, &ctlAsyncTransfer::FileReadProgress, this,
            &forAsyncTransfer::asfTransfer_FileReadProgress);
}

// Members are destroyed in reverse order of declaration: the receiver's reference is released
// first, then the control goes with its unfinished reads.
forAsyncTransfer::~forAsyncTransfer() = default;

void forAsyncTransfer::setObjAsyncTransfer(clsAsyncTransfer* object)
{
    // Assigning drops the reference to the previous receiver, which ends that object if nobody
    // else holds it.
    m_objAsyncTransfer = platform::com::ComPtr<clsAsyncTransfer>(object);
}

void forAsyncTransfer::asfTransfer_FileReadComplete(const QString& strFileKey, int lngFileType,
                                                    const AsyncPropertyPtr& AsyncProp, const QString& strData)
{
    if (m_objAsyncTransfer)
        m_objAsyncTransfer->RaiseFileReadComplete(strFileKey, lngFileType, AsyncProp, strData);
}

void forAsyncTransfer::asfTransfer_FileReadProgress(const QString& strFileKey, int lngFileType,
                                                    const AsyncPropertyPtr& AsyncProp, const QString& strData)
{
    if (m_objAsyncTransfer)
        m_objAsyncTransfer->RaiseFileReadProgress(strFileKey, lngFileType, AsyncProp, strData);
}

} // namespace dravent
