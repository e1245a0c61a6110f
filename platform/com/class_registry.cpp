/*
 * Keeps class registrations in the registry store and creates objects from the libraries they
 * name. Creation reads the class's InprocServer32 path, loads that library or finds it in the
 * process-wide table, and asks its DllGetClassObject for a factory, which makes the object. The
 * table is guarded by one mutex, and an entry stays until CoFreeUnusedLibraries finds its library
 * willing to go.
 */
#include "platform/com/class_registry.h"

#include "platform/registry/registry.h"

#include <QFileInfo>

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <optional>

namespace platform::com {

namespace reg = platform::registry;

namespace {

// ---- registry access ------------------------------------------------------

std::optional<QString> readText(const QString& keyPath, const QString& valueName = QString())
{
    reg::HKEY key = nullptr;
    if (reg::RegOpenKeyEx(reg::HKEY_CLASSES_ROOT, keyPath, 0, reg::KEY_QUERY_VALUE, &key) != reg::ERROR_SUCCESS)
        return std::nullopt;
    std::optional<QString> text;
    reg::DWORD type = 0;
    reg::DWORD size = 0;
    // The first query passes no buffer and only learns type and size; the second fetches the
    // bytes. Values of other types count as absent, and a missing value gives nullopt, which
    // callers can tell from an empty text.
    if (reg::RegQueryValueEx(key, valueName, &type, nullptr, &size) == reg::ERROR_SUCCESS
        && (type == reg::REG_SZ || type == reg::REG_EXPAND_SZ)) {
        QByteArray bytes(static_cast<qsizetype>(size), '\0');
        if (reg::RegQueryValueEx(key, valueName, &type, reinterpret_cast<unsigned char*>(bytes.data()), &size)
            == reg::ERROR_SUCCESS)
            text = reg::textFromValueBytes(bytes.left(static_cast<qsizetype>(size)));
    }
    reg::RegCloseKey(key);
    return text;
}

// Creates the key (and the keys on its way) and, when `value` is given,
// sets its text value `valueName`.
bool writeKey(const QString& keyPath, const std::optional<QString>& value = std::nullopt,
              const QString& valueName = QString())
{
    reg::HKEY key = nullptr;
    if (reg::RegCreateKeyEx(reg::HKEY_CLASSES_ROOT, keyPath, reg::KEY_ALL_ACCESS, &key) != reg::ERROR_SUCCESS)
        return false;
    bool written = true;
    // No value means that only the key is created, as for Programmable; an empty text is still
    // written as a value.
    if (value) {
        const QByteArray bytes = reg::textValueBytes(*value);
        written = reg::RegSetValueEx(key, valueName, reg::REG_SZ, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<reg::DWORD>(bytes.size()))
            == reg::ERROR_SUCCESS;
    }
    reg::RegCloseKey(key);
    return written;
}

QString clsidKey(REFCLSID clsid) { return QStringLiteral("CLSID\\") + guidToString(clsid); }

// False also when the ProgID has no CLSID key or its text is no GUID, so unregisterClass leaves
// such a ProgID alone.
bool progIdNamesClass(const QString& progId, REFCLSID clsid)
{
    CLSID named;
    const auto text = readText(progId + QStringLiteral("\\CLSID"));
    return text && guidFromString(*text, &named) && named == clsid;
}

// ---- loaded server libraries ----------------------------------------------

struct LoadedServer {
    void* handle;
    DllGetClassObjectFunction getClassObject;
    DllCanUnloadNowFunction canUnloadNow;
};

// One table for the process: the program and every library it loads reach
// it through this shared library.
std::mutex s_serversLock;
std::map<QString, LoadedServer>& loadedServers()
{
    static std::map<QString, LoadedServer> servers;
    return servers;
}

HRESULT loadServer(const QString& path, LoadedServer* server)
{
    // Held across both the search and dlopen, so two threads asking for the same path cannot both
    // load it and add it.
    std::lock_guard guard(s_serversLock);
    auto& servers = loadedServers();
    if (const auto found = servers.find(path); found != servers.end()) {
        *server = found->second;
        return S_OK;
    }
    // RTLD_NOW makes unresolved symbols fail here instead of during a later call. RTLD_LOCAL keeps
    // the entry points, which have the same names in each server, out of the lookup of other
    // libraries.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return CO_E_DLLNOTFOUND;
    LoadedServer loaded{handle, reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject")),
                        reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"))};
    // Without this export no object can be made, so the library is closed again and not entered in
    // the table. DllCanUnloadNow is optional and may stay null.
    if (!loaded.getClassObject) {
        dlclose(handle);
        return CO_E_ERRORINDLL;
    }
    servers.emplace(path, loaded);
    *server = loaded;
    return S_OK;
}

} // namespace

HRESULT registerClass(const ClassRegistration& registration, const QString& libraryPath)
{
    const QString clsidText = guidToString(registration.clsid);
    const QString classKey = clsidKey(registration.clsid);
    // The chain of && stops at the first failed write. Keys written before it stay in place, and
    // the result is SELFREG_E_CLASS.
    bool ok = writeKey(registration.progId, registration.description)
        && writeKey(registration.progId + QStringLiteral("\\CLSID"), clsidText);
    if (!registration.versionIndependentProgId.isEmpty()) {
        const QString& independent = registration.versionIndependentProgId;
        ok = ok && writeKey(independent, registration.description)
            && writeKey(independent + QStringLiteral("\\CLSID"), clsidText)
            && writeKey(independent + QStringLiteral("\\CurVer"), registration.progId);
    }
    // InprocServer32 is written twice: first its default value, the library path, then the named
    // value ThreadingModel on the same key.
    ok = ok && writeKey(classKey, registration.description)
        && writeKey(classKey + QStringLiteral("\\ProgID"), registration.progId)
        && writeKey(classKey + QStringLiteral("\\Programmable"))
        && writeKey(classKey + QStringLiteral("\\InprocServer32"), libraryPath)
        && writeKey(classKey + QStringLiteral("\\InprocServer32"), registration.threadingModel,
                    QStringLiteral("ThreadingModel"));
    if (!registration.versionIndependentProgId.isEmpty())
        ok = ok && writeKey(classKey + QStringLiteral("\\VersionIndependentProgID"),
                            registration.versionIndependentProgId);
    if (!(registration.typeLibrary == GUID_NULL))
        ok = ok && writeKey(classKey + QStringLiteral("\\TypeLib"), guidToString(registration.typeLibrary));
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT unregisterClass(const ClassRegistration& registration)
{
    // Each ProgID is checked against the registry first, since another class may have claimed it
    // since. The results of these deletions do not affect the return value.
    for (const QString& progId : {registration.progId, registration.versionIndependentProgId})
        if (!progId.isEmpty() && progIdNamesClass(progId, registration.clsid))
            reg::RegDeleteTree(reg::HKEY_CLASSES_ROOT, progId);
    // A CLSID key that is already gone counts as success, so unregistering twice is no error.
    const reg::LONG result = reg::RegDeleteTree(reg::HKEY_CLASSES_ROOT, clsidKey(registration.clsid));
    return result == reg::ERROR_SUCCESS || result == reg::ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}

HRESULT CLSIDFromProgID(const QString& progId, CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    // An empty ProgID is rejected before the lookup, which would otherwise read the top-level
    // CLSID key instead of one belonging to a ProgID.
    const auto text = progId.isEmpty() ? std::nullopt : readText(progId + QStringLiteral("\\CLSID"));
    if (!text || !guidFromString(*text, clsid))
        return CO_E_CLASSSTRING;
    return S_OK;
}

HRESULT ProgIDFromCLSID(REFCLSID clsid, QString* progId)
{
    if (!progId)
        return E_POINTER;
    const auto text = readText(clsidKey(clsid) + QStringLiteral("\\ProgID"));
    // On failure the caller's string is left unchanged.
    if (!text || text->isEmpty())
        return REGDB_E_CLASSNOTREG;
    *progId = *text;
    return S_OK;
}

QString serverLibraryOf(REFCLSID clsid)
{
    return readText(clsidKey(clsid) + QStringLiteral("\\InprocServer32")).value_or(QString());
}

HRESULT CoGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The path is read anew on each call, so a changed registration takes effect at once, while a
    // library loaded under the old path stays in the table.
    const auto path = readText(clsidKey(clsid) + QStringLiteral("\\InprocServer32"));
    if (!path || path->isEmpty())
        return REGDB_E_CLASSNOTREG;
    LoadedServer server{};
    if (const HRESULT hr = loadServer(*path, &server); FAILED(hr))
        return hr;
    return server.getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Refused before the class is looked up, so no library is loaded for a request that cannot
    // succeed.
    if (outer)
        return CLASS_E_NOAGGREGATION;
    IClassFactory* factory = nullptr;
    if (const HRESULT hr = CoGetClassObject(clsid, IClassFactory::iid, reinterpret_cast<void**>(&factory)); FAILED(hr))
        return hr;
    const HRESULT hr = factory->CreateInstance(nullptr, iid, object);
    // The factory was needed for this one call only. Its reference is dropped whether or not
    // creation succeeded, and the new object carries its own.
    factory->Release();
    return hr;
}

void CoFreeUnusedLibraries()
{
    std::lock_guard guard(s_serversLock);
    auto& servers = loadedServers();
    for (auto it = servers.begin(); it != servers.end();) {
        const LoadedServer& server = it->second;
        // A library without DllCanUnloadNow is never unloaded here. The question is asked under
        // the lock, which is not recursive, so the answering function must not call back into the
        // functions that use this table.
        if (server.canUnloadNow && server.canUnloadNow() == S_OK) {
            dlclose(server.handle);
            // The handle is closed before the entry that holds it is erased; erase returns the
            // next entry, so the loop advances only in the other branch.
            it = servers.erase(it);
        } else {
            ++it;
        }
    }
}

// Compares the path text exactly as it was registered; another spelling of the same file is not
// found.
bool isServerLibraryLoaded(const QString& libraryPath)
{
    std::lock_guard guard(s_serversLock);
    return loadedServers().count(libraryPath) > 0;
}

QString libraryPathOf(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return QString();
    // The loader may report the name as it was given at loading, possibly relative; it is then
    // completed from the current directory. Symbolic links are not resolved.
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace platform::com
