// The server library Arkbel: its three classes, their registration and the
// four exports. The library's own objects (the collection of an Archive, the
// entries read from an archive or added by name) are made directly, not
// through the registry, so a library that is not registered works as well.
#include "arkbel/ARKBELLib.h"
#include "arkbel/Archive.h"
#include "arkbel/File.h"
#include "arkbel/Files.h"
#include "platform/com/server.h"

#include <new>

namespace {

using namespace platform::com;

// An Archive that cannot make its collection is not made either.
template <class Object>
HRESULT createGuarded(REFIID iid, void** object)
{
    try {
        return createInstance<Object>(iid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

ClassRegistration registration(REFCLSID clsid, const char* progId, const char* versionIndependentProgId,
                               const char* description)
{
    return {clsid, QString::fromLatin1(progId), QString::fromLatin1(versionIndependentProgId),
            QString::fromLatin1(description), QStringLiteral("Apartment"), ARKBELLib::LIBID_ARKBELLib};
}

const ServerDefinition& arkbelServer()
{
    using namespace ARKBELLib;
    static const ServerDefinition server{{
        {registration(CLSID_Archive, progIdArchive, versionIndependentProgIdArchive, "Archive Class"),
         createGuarded<arkbel::Archive>},
        {registration(CLSID_Files, progIdFiles, versionIndependentProgIdFiles, "Files Class"),
         createGuarded<arkbel::Files>},
        {registration(CLSID_File, progIdFile, versionIndependentProgIdFile, "File Class"),
         createGuarded<arkbel::File>},
    }};
    return server;
}

} // namespace

VD_COM_SERVER_EXPORTS(arkbelServer)
