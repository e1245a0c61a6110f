/*
 * Adds and deletes the registry keys that list plug-in classes. Both public functions build the
 * same path from project and class name, so removal needs the exact names used when adding.
 */
#include "modules/module_list.h"

#include "platform/registry/registry.h"

namespace vd_plugins {

namespace reg = platform::registry;
using namespace platform::com;

namespace {

const QString kModuleList = QStringLiteral("Software\\Pemrick\\Vendrel\\Modules\\");

reg::DWORD subKeyCount(const QString& path)
{
    reg::HKEY key = nullptr;
    if (reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, path, 0, reg::KEY_QUERY_VALUE, &key) != reg::ERROR_SUCCESS)
        return 0;
    reg::DWORD count = 0;
    reg::RegQueryInfoKey(key, &count, nullptr, nullptr, nullptr, nullptr);
    reg::RegCloseKey(key);
    return count;
}

} // namespace

HRESULT addToModuleList(const QString& project, const QString& className)
{
    reg::HKEY key = nullptr;
    if (reg::RegCreateKeyEx(reg::HKEY_LOCAL_MACHINE, kModuleList + project + QLatin1Char('\\') + className,
                            reg::KEY_ALL_ACCESS, &key)
        != reg::ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    reg::RegCloseKey(key);
    return S_OK;
}

HRESULT removeFromModuleList(const QString& project, const QString& className)
{
    const QString projectKey = kModuleList + project;
    const reg::LONG removed = reg::RegDeleteTree(reg::HKEY_LOCAL_MACHINE, projectKey + QLatin1Char('\\') + className);
    // A key that is already gone counts as removed, so unregistering twice still succeeds.
    if (removed != reg::ERROR_SUCCESS && removed != reg::ERROR_FILE_NOT_FOUND)
        return SELFREG_E_CLASS;
    // Counted after the class's key is deleted: with two classes listed, the first removal leaves
    // 1 and keeps the project's key, the second leaves 0 and drops it.
    if (subKeyCount(projectKey) == 0)
        reg::RegDeleteTree(reg::HKEY_LOCAL_MACHINE, projectKey);
    return S_OK;
}

} // namespace vd_plugins
