#include "platform/com/server_library.h"

#include "platform/com/class_registry.h"

#include <QFile>

#include <dlfcn.h>

namespace platform::com {

HRESULT registerServerLibrary(const QString& libraryPath)
{
    void* library = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return CO_E_DLLNOTFOUND;
    const auto entry = reinterpret_cast<DllRegisterServerFunction>(dlsym(library, "DllRegisterServer"));
    const HRESULT result = entry ? entry() : CO_E_ERRORINDLL;
    dlclose(library);
    return result;
}

} // namespace platform::com
