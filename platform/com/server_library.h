// Registering an in-process server library by its path: the library is
// loaded, its DllRegisterServer run and the library released again, as a
// program does for the libraries it ships beside itself before it creates
// their classes.
#pragma once

#include "platform/com/interfaces.h"

#include <QString>

namespace platform::com {

// S_OK when the library registered its classes; CO_E_DLLNOTFOUND when it
// cannot be loaded, CO_E_ERRORINDLL when it has no DllRegisterServer, else
// the library's own result.
VD_COM_API HRESULT registerServerLibrary(const QString& libraryPath);

// Registers the library as above unless the class `progId` is already
// registered to that very file (S_FALSE then), as an installer would for the
// libraries it ships: a class registered to another copy is taken over.
VD_COM_API HRESULT registerServerLibraryFor(const QString& progId, const QString& libraryPath);

} // namespace platform::com
