// What an in-process server library needs besides its classes: the class
// factory, the module-wide count of live objects and locks, and the four
// exports. A server lists its classes once and lets the macro write the
// exports:
//
//   const platform::com::ServerDefinition& arkbelServer()
//   {
//       static const platform::com::ServerDefinition server{{
//           {{ArchiveClsid, QStringLiteral("Arkbel.Archive.1"), QStringLiteral("Arkbel.Archive"),
//             QStringLiteral("Archive Class")}, createInstance<Archive>},
//           ...
//       }};
//       return server;
//   }
//   VD_COM_SERVER_EXPORTS(arkbelServer)
//
// Build a server with vd_add_com_server() (platform/com/com_server.cmake):
// it hides every symbol but the four exports, so the library's objects and
// its count stay its own.
#pragma once

#include "platform/com/class_registry.h"
#include "platform/com/object_base.h"

#include <functional>
#include <vector>

namespace platform::com {

struct ServerClass {
    ClassRegistration registration;
    // Creates an object and asks it for the interface.
    HRESULT (*create)(REFIID iid, void** object);
};

struct ServerDefinition {
    std::vector<ServerClass> classes;
    // Further registration of the library's own (a plug-in lists its
    // classes in the program's module list); run after the classes are
    // registered, and before they are unregistered.
    std::function<HRESULT(const QString& libraryPath)> registerExtra = nullptr;
    std::function<HRESULT()> unregisterExtra = nullptr;
};

template <class Object>
HRESULT createInstance(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    ComPtr<Object> created = makeObject<Object>();
    if (!created)
        return E_OUTOFMEMORY;
    return created->QueryInterface(iid, object);
}

// The factory of one class; a lock keeps the library loaded.
class ClassFactory final : public ObjectBase<IClassFactory> {
public:
    explicit ClassFactory(HRESULT (*create)(REFIID, void**)) : m_create(create) {}

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return m_create(iid, object);
    }
    HRESULT LockServer(int lock) override
    {
        if (lock)
            moduleCountIncrement();
        else
            moduleCountDecrement();
        return S_OK;
    }

private:
    HRESULT (*m_create)(REFIID, void**);
};

inline HRESULT serverGetClassObject(const ServerDefinition& server, REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ServerClass& serverClass : server.classes) {
        if (!(serverClass.registration.clsid == clsid))
            continue;
        ComPtr<ClassFactory> factory = makeObject<ClassFactory>(serverClass.create);
        if (!factory)
            return E_OUTOFMEMORY;
        return factory->QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

// S_OK when no object of the library is alive and no factory is locked.
inline HRESULT serverCanUnloadNow() { return moduleCount() == 0 ? S_OK : S_FALSE; }

inline HRESULT serverRegister(const ServerDefinition& server, const QString& libraryPath)
{
    for (const ServerClass& serverClass : server.classes)
        if (const HRESULT hr = registerClass(serverClass.registration, libraryPath); FAILED(hr))
            return hr;
    return server.registerExtra ? server.registerExtra(libraryPath) : S_OK;
}

inline HRESULT serverUnregister(const ServerDefinition& server)
{
    HRESULT result = server.unregisterExtra ? server.unregisterExtra() : S_OK;
    for (const ServerClass& serverClass : server.classes)
        if (const HRESULT hr = unregisterClass(serverClass.registration); FAILED(hr))
            result = hr;
    return result;
}

} // namespace platform::com

// The four exports of a server whose classes `definition()` lists.
#define VD_COM_SERVER_EXPORTS(definition)                                                                          \
    extern "C" VD_COM_API platform::com::HRESULT DllGetClassObject(platform::com::REFCLSID clsid,                 \
                                                                   platform::com::REFIID iid, void** object)      \
    {                                                                                                              \
        return platform::com::serverGetClassObject(definition(), clsid, iid, object);                             \
    }                                                                                                              \
    extern "C" VD_COM_API platform::com::HRESULT DllCanUnloadNow() { return platform::com::serverCanUnloadNow(); } \
    extern "C" VD_COM_API platform::com::HRESULT DllRegisterServer()                                               \
    {                                                                                                              \
        return platform::com::serverRegister(definition(),                                                         \
                                             platform::com::libraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer))); \
    }                                                                                                              \
    extern "C" VD_COM_API platform::com::HRESULT DllUnregisterServer()                                             \
    {                                                                                                              \
        return platform::com::serverUnregister(definition());                                                      \
    }
