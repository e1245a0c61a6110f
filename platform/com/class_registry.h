// Classes by ProgID and CLSID: registration under HKEY_CLASSES_ROOT of our
// registry store, and creation of objects from in-process server libraries,
// which are loaded (dlopen) on first use and kept in one table for the whole
// process.
//
// Keys of one class (the ProgIDs are examples):
//   Arkbel.Archive.1           default "Archive Class", CLSID = "{...}"
//   Arkbel.Archive             default "Archive Class", CLSID = "{...}", CurVer = "Arkbel.Archive.1"
//   CLSID\{...}                default "Archive Class", ProgID, VersionIndependentProgID,
//                              Programmable, InprocServer32 (library path, ThreadingModel), TypeLib
#pragma once

#include "platform/com/interfaces.h"

#include <QString>

namespace platform::com {

// The four exports of a server library.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

struct ClassRegistration {
    CLSID clsid;
    QString progId;                    // "Arkbel.Archive.1", or "Project.Class"
    QString versionIndependentProgId;  // "Arkbel.Archive"; empty when the class has one ProgID only
    QString description;               // "Archive Class"
    QString threadingModel = QStringLiteral("Apartment");
    GUID typeLibrary = GUID_NULL;      // written as TypeLib when not null
};

// Writes the keys of the class, InprocServer32 naming `libraryPath`.
VD_COM_API HRESULT registerClass(const ClassRegistration& registration, const QString& libraryPath);
// Removes the class's CLSID key whole, and each ProgID key that names this
// class (a ProgID taken over by another class is left alone).
VD_COM_API HRESULT unregisterClass(const ClassRegistration& registration);

// CO_E_CLASSSTRING when the ProgID is not registered or names no CLSID.
VD_COM_API HRESULT CLSIDFromProgID(const QString& progId, CLSID* clsid);
// The class's (versioned) ProgID; REGDB_E_CLASSNOTREG when it has none.
VD_COM_API HRESULT ProgIDFromCLSID(REFCLSID clsid, QString* progId);

// The library path that the class's InprocServer32 names; empty when none.
VD_COM_API QString serverLibraryOf(REFCLSID clsid);

// The class factory (or another interface of the class object) of a
// registered class. REGDB_E_CLASSNOTREG when the class has no
// InprocServer32, CO_E_DLLNOTFOUND when its library cannot be loaded,
// CO_E_ERRORINDLL when the library has no DllGetClassObject.
VD_COM_API HRESULT CoGetClassObject(REFCLSID clsid, REFIID iid, void** object);
// Creates an object of a registered class and asks it for `iid`.
// Aggregation (`outer` not null) is not offered: CLASS_E_NOAGGREGATION.
VD_COM_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, REFIID iid, void** object);
// Unloads every loaded server library whose DllCanUnloadNow answers S_OK.
VD_COM_API void CoFreeUnusedLibraries();
// Whether a server library of that path is loaded for object creation.
VD_COM_API bool isServerLibraryLoaded(const QString& libraryPath);

// The full path of the library (or program) that holds `address`.
VD_COM_API QString libraryPathOf(const void* address);

} // namespace platform::com
