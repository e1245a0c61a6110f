// The host of plug-in modules: libraries in the installation's Modules
// folder register themselves at every start (each on a worker thread, waited
// for at most 10 seconds) and unregister at exit; the classes named in the
// registry module list are created by ProgID, named by their mStartup member
// and kept in ModuleTable, and told to show, hide, open and shut down. All
// members are called by name (late binding); problems are shown in the
// program's message box titled "Module Error".
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/interfaces.h"

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

namespace vd::modModules {

// One loaded module.
struct ModuleEntry {
    QString Name;   // the display name (mStartup's result, or "Unknown - " and the ProgID)
    QString ProgID; // "<project>.<class>"
    platform::com::ComPtr<platform::com::IDispatch> Object; // null when it could not be created
};

// The loaded modules, held by vd::modules(): element 0 is never used, entries 1 to n are the
// modules in load order. A size of 1 (upper bound 0) means none is loaded.
std::vector<ModuleEntry>& ModuleTable();

// Start-up: registers every library in the Modules folder whose name ends in
// ".so" (exactly, lower case), then MODULES_Load.
void MODULES_Register();
// Builds ModuleTable from "Software\Pemrick\Vendrel\Modules\<project>\<class>".
void MODULES_Load();
// Runs one library's registration entry: an empty command registers, "U" or
// "u" unregisters.
void MODULES_CallServer(const QString& libraryPath, const QString& command);
// Calls mLoad of the first module with exactly that display name.
void MODULES_LoadByName(const QString& displayName);
// Calls `member` (no arguments, result unused) of every module in table
// order; a failing call shows its "Module Error" box and the next goes on.
void callEveryModule(const QString& member);
// Call mShow (mHide) of every module.
void MODULES_ShowAll();
void MODULES_HideAll();
// Calls mShutDown of every module, releases them and empties the table.
void MODULES_Unload();
// At exit: MODULES_Unload, then unregisters every library of the Modules folder.
void MODULES_UnRegister();

// How long the registration of one library is waited for.
constexpr std::chrono::milliseconds RegistrationWait{10000};

// The worker thread of a registration. Runs `entry` on a new thread and waits
// for it at most `wait`. `releaseLibrary` is run exactly once after the entry
// has returned: by the caller when it returned in time, else by the thread
// itself when it ends, so the library is never freed under a running entry.
enum class RegistrationOutcome { Finished, TimedOut, NoThread };
using RegistrationEntry = platform::com::HRESULT (*)();
RegistrationOutcome runRegistrationEntry(RegistrationEntry entry, std::chrono::milliseconds wait,
                                         std::function<void()> releaseLibrary);

} // namespace vd::modModules
