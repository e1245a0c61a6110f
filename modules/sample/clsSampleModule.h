// The sample plug-in module: a class that answers the program's nine module
// members by name. Its windows are its own and are closed when the program
// shuts it down (or releases it), before its library may be unloaded.
#pragma once

#include "platform/com/dispatch_object.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class frmSampleModule;
class frmSampleNotice;
class frmSampleSettings;

class clsSampleModule final : public platform::com::DispatchObject<clsSampleModule, platform::com::IDispatch> {
public:
    static constexpr platform::com::CLSID clsid{
        0x3F4A9C21, 0x7D15, 0x4E0B, {0x8C, 0x2A, 0x51, 0x90, 0x6E, 0x0D, 0x2B, 0x01}};
    static const QString& displayName();

    clsSampleModule();
    ~clsSampleModule() override;
    static const platform::com::DispatchTable<clsSampleModule>& dispatchTable();

    platform::com::HRESULT mStartup(platform::com::BSTR* name);
    platform::com::HRESULT mLoad();
    platform::com::HRESULT mShow();
    platform::com::HRESULT mHide();
    platform::com::HRESULT mShutDown();
    platform::com::HRESULT mFirstShow(platform::com::BSTR* result);
    platform::com::HRESULT mNotifications();
    platform::com::HRESULT mConfigure();
    platform::com::HRESULT mConfigureCheck(platform::com::VARIANT_BOOL* result);

private:
    void closeWindows();

    std::unique_ptr<frmSampleModule> m_window;
    std::unique_ptr<frmSampleSettings> m_settings;
    std::unique_ptr<frmSampleNotice> m_notice;
    // The windows that mHide hid, for mShow to bring back.
    std::vector<QPointer<QWidget>> m_hidden;
    bool m_showNotice = true;
    bool m_noticeGiven = false;
};
