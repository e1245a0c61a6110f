// Plug-in libraries for the tests of the module host, each built from this
// file with its own settings (see CMakeLists.txt):
//   TEST_PROJECT, TEST_CLASS   the module list entry and ProgID
//   TEST_CLSID_LAST            the last byte of its CLSID
//   TEST_DISPLAY_NAME          what mStartup returns
//   TEST_WITHOUT_STARTUP, TEST_WITHOUT_HIDE, TEST_WITHOUT_SHUTDOWN
//                              leave that member out
//   TEST_WITHOUT_REGISTRATION  the library exports no DllRegisterServer
//   TEST_REGISTRATION_SLEEP_MS its registration takes that long
// Every member call is appended to the file that the environment variable
// VD_TEST_MODULE_LOG names, as "<ProgID> <member>" lines, so that a test can
// see what the host called, also after the object is gone.
#include "modules/module_list.h"

#include "platform/com/dispatch_object.h"
#include "platform/com/server.h"

#include <QFile>

#include <chrono>
#include <thread>

using namespace platform::com;

namespace {

const QString kProject = QStringLiteral(TEST_PROJECT);
const QString kClass = QStringLiteral(TEST_CLASS);
const QString kProgId = kProject + QLatin1Char('.') + kClass;
constexpr CLSID kClsid{0x7E3D5B10, 0x44A1, 0x4F6C, {0xA2, 0x3B, 0x0C, 0x19, 0x5E, 0x77, 0x81, TEST_CLSID_LAST}};

void logCall(const char* member)
{
    const QString path = qEnvironmentVariable("VD_TEST_MODULE_LOG");
    if (path.isEmpty())
        return;
    QFile log(path);
    if (log.open(QIODevice::Append))
        log.write((kProgId + QLatin1Char(' ') + QLatin1String(member) + QLatin1Char('\n')).toUtf8());
}

HRESULT logged(const char* member)
{
    logCall(member);
    return S_OK;
}

class TestModule final : public DispatchObject<TestModule, IDispatch> {
public:
    static const DispatchTable<TestModule>& dispatchTable()
    {
        static const DispatchTable<TestModule> table{
#ifndef TEST_WITHOUT_STARTUP
            {u"mStartup", 1, method([](TestModule&, BSTR* name) {
                 logCall("mStartup");
                 *name = toBstr(QStringLiteral(TEST_DISPLAY_NAME));
                 return S_OK;
             })},
#endif
            {u"mLoad", 2, method([](TestModule&) { return logged("mLoad"); })},
            {u"mShow", 3, method([](TestModule&) { return logged("mShow"); })},
#ifndef TEST_WITHOUT_HIDE
            {u"mHide", 4, method([](TestModule&) { return logged("mHide"); })},
#endif
#ifndef TEST_WITHOUT_SHUTDOWN
            {u"mShutDown", 5, method([](TestModule&) { return logged("mShutDown"); })},
#endif
        };
        return table;
    }
};

const ServerDefinition& testModuleServer()
{
    static const ServerDefinition server{
        {{{kClsid, kProgId, QString(), QStringLiteral("Test Module Class")}, createInstance<TestModule>}},
        [](const QString&) { return vd_plugins::addToModuleList(kProject, kClass); },
        [] { return vd_plugins::removeFromModuleList(kProject, kClass); },
    };
    return server;
}

} // namespace

extern "C" VD_COM_API HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    return serverGetClassObject(testModuleServer(), clsid, iid, object);
}

extern "C" VD_COM_API HRESULT DllCanUnloadNow() { return serverCanUnloadNow(); }

#ifndef TEST_WITHOUT_REGISTRATION
extern "C" VD_COM_API HRESULT DllRegisterServer()
{
#ifdef TEST_REGISTRATION_SLEEP_MS
    std::this_thread::sleep_for(std::chrono::milliseconds(TEST_REGISTRATION_SLEEP_MS));
#endif
    return serverRegister(testModuleServer(), libraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}
#endif

extern "C" VD_COM_API HRESULT DllUnregisterServer() { return serverUnregister(testModuleServer()); }
