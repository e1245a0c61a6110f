/*
 * Loads a server library just long enough to run its registration export, optionally skipping this
 * when the class is already registered to the same file.
 */
#include "platform/com/server_library.h"

#include "platform/com/class_registry.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace platform::com {

HRESULT registerServerLibrary(const QString& libraryPath)
{
    void* library = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return CO_E_DLLNOTFOUND;
    const auto entry = reinterpret_cast<DllRegisterServerFunction>(dlsym(library, "DllRegisterServer"));
    const HRESULT result = entry ? entry() : CO_E_ERRORINDLL;
    // Closed only after the export has returned, since its code may be unmapped here.
    dlclose(library);
    return result;
}

HRESULT registerServerLibraryFor(const QString& progId, const QString& libraryPath)
{
    CLSID clsid{};
    if (SUCCEEDED(CLSIDFromProgID(progId, &clsid))) {
        const QString wanted = QFileInfo(libraryPath).canonicalFilePath();
        // A missing file has an empty canonical path, so two missing files would otherwise compare
        // equal.
        if (!wanted.isEmpty() && QFileInfo(serverLibraryOf(clsid)).canonicalFilePath() == wanted)
            return S_FALSE;
    }
    return registerServerLibrary(libraryPath);
}

} // namespace platform::com
