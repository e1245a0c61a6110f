// A server library registered, created by ProgID, unloaded and unregistered,
// all against the registry store of a temporary installation.
#include "platform/com/automation.h"
#include "platform/com/class_registry.h"
#include "platform/registry/registry.h"
#include "tests/platform/com/calculator.h"

#include "tests/support/classes_root_text.h"
#include "tests/support/printers.h"
#include "tests/support/temp_installation_folder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <dlfcn.h>

namespace server_test {
using namespace platform::com;
namespace reg = platform::registry;

namespace {

// The build supplies the path. It is made absolute because the tests compare it with the text
// stored under InprocServer32.
const QString kServerPath = QFileInfo(QStringLiteral(VD_TEST_SERVER_PATH)).absoluteFilePath();
// The text form of CalculatorClsid, which must stay in step with it.
const QString kClassKey = QStringLiteral("CLSID\\{5D1C0A11-2B7E-4C3A-9A10-3E55610BC401}");

// Opens the key for reading and closes it again at once. Any failure to open counts as missing.
bool classesKeyExists(const QString& keyPath)
{
    reg::HKEY key = nullptr;
    if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, keyPath, 0, reg::KEY_QUERY_VALUE, &key) != reg::ERROR_SUCCESS)
        return false;
    reg::RegCloseKey(key);
    return true;
}

// Gives the error number of a failed creation, or 0 when the object could be created; that object
// is released straight away.
LONG creationErrorNumber(const QString& progId)
{
    try {
        createObject(progId);
    } catch (const AutomationError& error) {
        return error.number();
    }
    return 0;
}

// Opens the server library next to a temporary installation, so that a test can call the library's
// exported functions directly.
class ServerTest : public TempInstallationFolder {
protected:
    void SetUp() override
    {
        TempInstallationFolder::SetUp();
        // RTLD_NOW resolves the library's functions at once, so a missing one shows up here and
        // not in the middle of a test. RTLD_LOCAL keeps its symbols from being offered to
        // libraries loaded later.
        m_library = dlopen(kServerPath.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_library, nullptr) << dlerror();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: first the libraries loaded for creating objects, then the
        // fixture's own handle, and the temporary installation last. The handle is checked because
        // this also runs after a failed SetUp.
        CoFreeUnusedLibraries();
        if (m_library)
            dlclose(m_library);
        TempInstallationFolder::TearDown();
    }
    template <class Function>
    Function entry(const char* name)
    {
        // dlsym gives null for a name the library does not export, so a misspelt name would crash
        // at the call.
        return reinterpret_cast<Function>(dlsym(m_library, name));
    }

    // The fixture's own handle keeps the library mapped, so function pointers taken from it stay
    // callable even after CoFreeUnusedLibraries.
    void* m_library = nullptr;
};

} // namespace

TEST_F(ServerTest, registration_writes_the_class_keys_and_unregistration_removes_them)
{
    ASSERT_EQ(entry<DllRegisterServerFunction>("DllRegisterServer")(), S_OK);

    const QString clsid = QStringLiteral("{5D1C0A11-2B7E-4C3A-9A10-3E55610BC401}");
    EXPECT_EQ(classesText(QStringLiteral("VdComTest.Calculator.1")), QStringLiteral("Calculator Class"));
    EXPECT_EQ(classesText(QStringLiteral("VdComTest.Calculator.1\\CLSID")), clsid);
    // The ProgID without a version leads to the class directly through its own CLSID key, and
    // CurVer names the versioned one.
    EXPECT_EQ(classesText(QStringLiteral("VdComTest.Calculator\\CLSID")), clsid);
    EXPECT_EQ(classesText(QStringLiteral("VdComTest.Calculator\\CurVer")), QStringLiteral("VdComTest.Calculator.1"));
    EXPECT_EQ(classesText(kClassKey), QStringLiteral("Calculator Class"));
    EXPECT_EQ(classesText(kClassKey + QStringLiteral("\\ProgID")), QStringLiteral("VdComTest.Calculator.1"));
    EXPECT_EQ(classesText(kClassKey + QStringLiteral("\\VersionIndependentProgID")),
              QStringLiteral("VdComTest.Calculator"));
    EXPECT_EQ(classesText(kClassKey + QStringLiteral("\\InprocServer32")), kServerPath);
    EXPECT_EQ(classesText(kClassKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel")),
              QStringLiteral("Apartment"));
    EXPECT_TRUE(classesKeyExists(kClassKey + QStringLiteral("\\Programmable")));

    QString progId;
    // Two ProgIDs lead to this class, and the way back from the CLSID gives the versioned one.
    EXPECT_EQ(ProgIDFromCLSID(comtest::CalculatorClsid, &progId), S_OK);
    EXPECT_EQ(progId, QStringLiteral("VdComTest.Calculator.1"));

    ASSERT_EQ(entry<DllUnregisterServerFunction>("DllUnregisterServer")(), S_OK);
    // A subkey cannot exist without its parent, so checking the three top keys covers everything
    // written below them.
    for (const QString& key : {QStringLiteral("VdComTest.Calculator.1"), QStringLiteral("VdComTest.Calculator"), kClassKey})
        EXPECT_FALSE(classesKeyExists(key)) << key.toStdString();
}

TEST_F(ServerTest, objects_are_created_by_progid_only_while_the_class_is_registered)
{
    EXPECT_EQ(creationErrorNumber(QStringLiteral("VdComTest.Calculator")), errCannotCreateObject);

    ASSERT_EQ(entry<DllRegisterServerFunction>("DllRegisterServer")(), S_OK);
    for (const QString& progId : {QStringLiteral("VdComTest.Calculator"), QStringLiteral("VdComTest.Calculator.1")}) {
        ComPtr<IDispatch> calculator = createObject(progId);
        ASSERT_TRUE(calculator);
        EXPECT_EQ(callByName(calculator.get(), QStringLiteral("Add"), DISPATCH_METHOD, {Variant(LONG(2)), Variant(LONG(3))})
                      .toInt(),
                  5);
    }
    // The objects were released at the end of each pass, yet the library stays loaded until unused
    // libraries are freed.
    EXPECT_TRUE(isServerLibraryLoaded(kServerPath));

    ASSERT_EQ(entry<DllUnregisterServerFunction>("DllUnregisterServer")(), S_OK);
    // Creation looks the class up in the registry, so it fails again although the library was
    // loaded a moment ago.
    EXPECT_EQ(creationErrorNumber(QStringLiteral("VdComTest.Calculator")), errCannotCreateObject);
}

TEST_F(ServerTest, a_class_whose_library_is_missing_cannot_be_created)
{
    ClassRegistration registration{comtest::CalculatorClsid, QStringLiteral("VdComTest.Moved"), QString(),
                                   QStringLiteral("Moved Class")};
    // Registration only writes the path and does not check that the file exists; the failure comes
    // when an object is created.
    ASSERT_EQ(registerClass(registration, root() + QStringLiteral("/Missing.so")), S_OK);
    try {
        createObject(QStringLiteral("VdComTest.Moved"));
        ADD_FAILURE() << "created";
    } catch (const AutomationError& error) {
        // The number is the same as for an unregistered class. The HRESULT tells the cause apart.
        EXPECT_EQ(error.number(), errCannotCreateObject);
        EXPECT_EQ(error.hresult(), CO_E_DLLNOTFOUND);
    }
    // A ProgID without a CLSID key of its own is no class either.
    ASSERT_EQ(unregisterClass(registration), S_OK);
    EXPECT_FALSE(classesKeyExists(QStringLiteral("VdComTest.Moved")));
}

TEST_F(ServerTest, the_library_can_unload_only_when_no_object_and_no_lock_is_left)
{
    ASSERT_EQ(entry<DllRegisterServerFunction>("DllRegisterServer")(), S_OK);
    auto canUnloadNow = entry<DllCanUnloadNowFunction>("DllCanUnloadNow");
    // A starting point with no objects, without which the S_FALSE answers below would prove
    // nothing.
    ASSERT_EQ(canUnloadNow(), S_OK);

    ComPtr<IDispatch> first = createObject(QStringLiteral("VdComTest.Calculator"));
    ComPtr<IDispatch> second = createObject(QStringLiteral("VdComTest.Calculator"));
    // Two objects are alive, then one, then none. Only the last release lets the library go.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    first.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    second.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);

    // A lock on the class factory keeps the library, too.
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(CoGetClassObject(comtest::CalculatorClsid, IClassFactory::iid, factory.outVoid()), S_OK);
    // The lock belongs to the library, not to this factory pointer, so it stays in force after the
    // factory is released.
    factory->LockServer(1);
    factory.reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    // Asks for unused libraries to be freed while the lock is held, and the library has to survive
    // it.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(isServerLibraryLoaded(kServerPath));
    // Since the lock is not tied to one pointer, a newly fetched factory can take it off again.
    ASSERT_EQ(CoGetClassObject(comtest::CalculatorClsid, IClassFactory::iid, factory.outVoid()), S_OK);
    factory->LockServer(0);
    factory.reset();
    EXPECT_EQ(canUnloadNow(), S_OK);

    CoFreeUnusedLibraries();
    // This asks about the library as loaded for creating objects. The fixture's own handle is
    // still open and does not count.
    EXPECT_FALSE(isServerLibraryLoaded(kServerPath));
    // Objects made in the program itself do not count for the library.
    ComPtr<comtest::Calculator> local = makeObject<comtest::Calculator>();
    // The program and the library each contain their own build of Calculator and count their
    // objects separately. The call still works after the unload because the fixture holds the
    // library open.
    EXPECT_EQ(canUnloadNow(), S_OK);
}
} // namespace server_test
