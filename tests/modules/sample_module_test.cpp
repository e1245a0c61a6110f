// The sample plug-in module on its own: its registration, its nine members
// and its windows, through late binding as the program calls it.
#include "platform/com/automation.h"
#include "platform/com/class_registry.h"
#include "platform/registry/registry.h"

#include "tests/support/printers.h"
#include "tests/support/temp_installation_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QWidget>

#include <dlfcn.h>

namespace sample_module_test {
using namespace platform::com;
namespace reg = platform::registry;

namespace {

const QString kProgId = QStringLiteral("VendrelSample.clsSampleModule");

// Any failure to open the key counts as absent, not only a missing key. The handle is closed
// again, so the check holds nothing open while a later step deletes the key.
bool keyExists(reg::HKEY root, const QString& path)
{
    reg::HKEY key = nullptr;
    if (reg::RegOpenKeyEx(root, path, 0, reg::KEY_QUERY_VALUE, &key) != reg::ERROR_SUCCESS)
        return false;
    reg::RegCloseKey(key);
    return true;
}

// The visible top-level windows of that name.
int visibleWindows(const QString& name)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            ++count;
    return count;
}

// Hidden windows count here too, so 0 means the window is gone, while visibleWindows also gives 0
// for one that is merely hidden.
int windowsNamed(const QString& name)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == name;
    return count;
}

// Loads the module's library anew for each test. Tests that need the object go through
// createRegistered, because the ProgID is looked up in the registry.
class SampleModuleTest : public TempInstallationFolder {
protected:
    void SetUp() override
    {
        TempInstallationFolder::SetUp();
        // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a test.
        // RTLD_LOCAL keeps the module's symbols out of the global scope, so they are reached
        // through m_library.
        m_library = dlopen((stagedInstallation() + QStringLiteral("/Modules/VendrelSample.so")).toUtf8().constData(),
                           RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
    }
    void TearDown() override
    {
        // Libraries that COM no longer needs are let go before the test's own handle, and the
        // installation folder is torn down last, once the library file is closed.
        CoFreeUnusedLibraries();
        // TearDown runs even when SetUp failed its assertion, and then there is no handle to
        // close.
        if (m_library)
            dlclose(m_library);
        TempInstallationFolder::TearDown();
    }
    HRESULT callEntry(const char* name)
    {
        // Both entry points take no arguments and return an HRESULT, so one function type serves
        // for registering and unregistering. A missing export gives E_FAIL and fails the caller's
        // check for S_OK.
        auto entry = reinterpret_cast<DllRegisterServerFunction>(dlsym(m_library, name));
        return entry ? entry() : E_FAIL;
    }
    ComPtr<IDispatch> createRegistered()
    {
        // An ASSERT would not compile here, since it returns without a value and this function
        // returns a pointer.
        EXPECT_EQ(callEntry("DllRegisterServer"), S_OK);
        return createObject(kProgId);
    }
    static Variant call(const ComPtr<IDispatch>& module, const char* member)
    {
        return callByName(module.get(), QString::fromLatin1(member));
    }

    // Owned by the fixture from SetUp to TearDown; null when loading failed.
    void* m_library = nullptr;
};

} // namespace

TEST_F(SampleModuleTest, lists_itself_in_the_module_list_and_leaves_nothing_behind)
{
    ASSERT_EQ(callEntry("DllRegisterServer"), S_OK);
    const QString moduleKey = QStringLiteral("Software\\Pemrick\\Vendrel\\Modules\\VendrelSample");
    EXPECT_TRUE(keyExists(reg::HKEY_LOCAL_MACHINE, moduleKey + QStringLiteral("\\clsSampleModule")));
    // Read while the module is registered: the ProgID no longer leads to it after unregistering,
    // yet the last check needs it for the key's path.
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(kProgId, &clsid), S_OK);

    ASSERT_EQ(callEntry("DllUnregisterServer"), S_OK);
    // This is the parent of the key checked above, so the whole branch must be gone, not just the
    // class entry.
    EXPECT_FALSE(keyExists(reg::HKEY_LOCAL_MACHINE, moduleKey));
    EXPECT_FALSE(keyExists(reg::HKEY_CLASSES_ROOT, kProgId));
    EXPECT_FALSE(keyExists(reg::HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\") + guidToString(clsid)));
}

TEST_F(SampleModuleTest, answers_the_members_the_program_calls)
{
    ComPtr<IDispatch> module = createRegistered();
    EXPECT_EQ(call(module, "mStartup").toString(), QStringLiteral("Sample Module"));
    EXPECT_EQ(call(module, "mFirstShow").toString(), QString());
    EXPECT_TRUE(call(module, "mConfigureCheck").toBool());

    call(module, "mLoad");
    call(module, "mConfigure");
    EXPECT_EQ(visibleWindows(QStringLiteral("frmSampleModule")), 1);
    EXPECT_EQ(visibleWindows(QStringLiteral("frmSampleSettings")), 1);

    // Hidden with the program, and back when it is shown again.
    call(module, "mHide");
    EXPECT_EQ(visibleWindows(QStringLiteral("frmSampleModule")), 0);
    EXPECT_EQ(visibleWindows(QStringLiteral("frmSampleSettings")), 0);
    call(module, "mShow");
    EXPECT_EQ(visibleWindows(QStringLiteral("frmSampleModule")), 1);
    EXPECT_EQ(visibleWindows(QStringLiteral("frmSampleSettings")), 1);

    // Opening it again raises the same window.
    call(module, "mLoad");
    // Counting hidden windows as well catches a second one that was made but not shown.
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleModule")), 1);

    // Shut down closes every window of the module.
    call(module, "mShutDown");
    // Hiding the windows would not be enough to pass, as hidden ones are counted too.
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleModule")), 0);
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleSettings")), 0);
}

TEST_F(SampleModuleTest, gives_its_notice_once_the_desktop_exists_and_only_once)
{
    ComPtr<IDispatch> module = createRegistered();
    // The start-up build of the notifications comes before the desktop.
    call(module, "mNotifications");
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleNotice")), 0);

    // A bare widget is enough to stand for the desktop: without a parent it is listed among the
    // top-level widgets even though it is never shown.
    QWidget desktop;
    desktop.setObjectName(QStringLiteral("VIEW_frmDesktop"));
    call(module, "mNotifications");
    EXPECT_EQ(visibleWindows(QStringLiteral("frmSampleNotice")), 1);
    call(module, "mNotifications");
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleNotice")), 1);

    // Releasing the module closes its windows too.
    module.reset();
    // The test processes no events between the release and the count, so a window merely queued
    // with deleteLater would still be found.
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleNotice")), 0);
}

TEST_F(SampleModuleTest, its_setting_turns_the_notice_off)
{
    ComPtr<IDispatch> module = createRegistered();
    call(module, "mConfigure");
    // Stays null when no settings window or no such box is found, and the assertion below stops
    // the test before it is used.
    QCheckBox* showNotice = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("frmSampleSettings"))
            showNotice = widget->findChild<QCheckBox*>(QStringLiteral("chkShowNotice"));
    ASSERT_NE(showNotice, nullptr);
    EXPECT_TRUE(showNotice->isChecked());
    // click() acts as the user would and emits clicked as well as toggled; setChecked would leave
    // out clicked.
    showNotice->click();

    // The desktop is present as in the test before, where the notice does appear, so its absence
    // here comes from the setting.
    QWidget desktop;
    desktop.setObjectName(QStringLiteral("VIEW_frmDesktop"));
    call(module, "mNotifications");
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleNotice")), 0);
}
} // namespace sample_module_test
