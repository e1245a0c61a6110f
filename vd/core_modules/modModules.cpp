/*
 * Runs the plug-in modules from registration to shutdown. At start-up MODULES_Register passes each
 * library through MODULES_CallServer, and MODULES_Load then turns the registry's project and class
 * keys into table entries with loadModule. From then on the calls by member name work on the table
 * alone, starting at index 1. At exit MODULES_UnRegister goes the other way: objects first, then
 * libraries. The table in modules() is the state these functions share, and no lock covers it; the
 * worker in runRegistrationEntry works with its own State and not with the table.
 */
#include "vd/core_modules/modModules.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modRegistry.h"
#include "vd/core_modules/modules_context.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include "platform/com/automation.h"
#include "platform/com/class_registry.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <dlfcn.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace vd::modModules {

using platform::com::AutomationError;
using platform::com::callByName;

namespace {

const QString kModuleList = QStringLiteral("Software\\Pemrick\\Vendrel\\Modules");

void showModuleError(const QString& message)
{
    CD_frmMsgbox::VD_Msgbox(message, CD_frmMsgbox::OkOnly, QStringLiteral("Module Error"));
}

// The hourglass while a library registers.
class HourglassPointer {
public:
    HourglassPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassPointer() { restore(); }
    // Qt keeps override cursors on a stack, so the one set by the constructor must be taken off
    // exactly once. The exchange clears m_shown on the first call, and the destructor after an
    // early restore() then pops nothing.
    void restore()
    {
        if (std::exchange(m_shown, false))
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_shown = true;
};

// The libraries of the Modules folder, hidden files included, in listing
// order; only names ending in ".so" exactly (".SO" is not one).
QStringList moduleLibraries()
{
    QStringList names;
    modFileManip::FilesToArray(core().ModulesPath, true, true, names);
    QStringList libraries;
    for (const QString& name : names)
        if (name.endsWith(QLatin1String(".so"), Qt::CaseSensitive))
            libraries.append(core().ModulesPath + name);
    return libraries;
}

// The names are cut to the reported count; a count of zero or less gives an empty list, so the
// loops in MODULES_Load simply do not run.
QStringList subKeysOf(const QString& keyPath)
{
    QStringList names;
    std::int32_t count = 0;
    modRegistry::RegistryEnumerateSubKeys(platform::registry::HKEY_LOCAL_MACHINE, keyPath, names, count);
    return count > 0 ? names.mid(0, count) : QStringList();
}

QString unknownName(const QString& progId) { return QStringLiteral("Unknown - ") + progId; }

QString unsupportedMemberText(const QString& name, const QString& member)
{
    return QStringLiteral("The module ") + name + QStringLiteral(" does not support the ") + member
        + QStringLiteral(" method. Please obtain an updated version of this module, or contact the module supplier.");
}

// Calls a member of a module; a failure shows the box that names the member
// and the module.
void callModuleMember(const ModuleEntry& entry, const QString& member)
{
    // The AutomationError ends here and is not passed on, which is what lets callEveryModule reach
    // the entries after a failing one.
    try {
        callByName(entry.Object.get(), member);
    } catch (const AutomationError& error) {
        if (error.number() == platform::com::errMemberNotSupported)
            showModuleError(unsupportedMemberText(entry.Name, member));
        else
            showModuleError(QStringLiteral("Unknown module error while calling ") + member + QStringLiteral(" for ")
                            + entry.Name + QStringLiteral(", please contact technical support for this module."));
    }
}


// Creates one listed class and names it; false when loading must stop.
bool loadModule(ModuleEntry& entry)
{
    // The entry is already in the table at this point. When creation fails it stays there with a
    // null Object and an empty Name, which is why MODULES_Unload tests Object first.
    try {
        entry.Object = platform::com::createObject(entry.ProgID);
    } catch (const AutomationError& error) {
        showModuleError(QStringLiteral("Module Error %1").arg(error.number()));
        return false;
    }
    try {
        entry.Name = callByName(entry.Object.get(), QStringLiteral("mStartup")).toString();
        // An empty answer would leave the module without a display name, so a class "Tools.Clock"
        // is then listed as "Unknown - Tools.Clock".
        if (entry.Name.isEmpty())
            entry.Name = unknownName(entry.ProgID);
        return true;
    } catch (const AutomationError& error) {
        // A missing mStartup does not stop loading: the object exists, so it is kept under the
        // substitute name. The other errors below return false, which ends MODULES_Load with the
        // object still held in its entry.
        if (error.number() == platform::com::errMemberNotSupported) {
            showModuleError(QStringLiteral("Module object ") + entry.ProgID
                            + QStringLiteral(" does not support mStartup method, please download the latest version "
                                             "of the module, or contact the module's distributors."));
            entry.Name = unknownName(entry.ProgID);
            return true;
        }
        if (error.number() == platform::com::errInvalidProcedureCall)
            showModuleError(QStringLiteral("Module Error 5"));
        else
            showModuleError(QStringLiteral("Unknown error in loading Module: ") + error.description()
                            + QStringLiteral(" (%1).").arg(error.number()));
        return false;
    }
}

// RTLD_NOW resolves the library's function symbols at once, so an unresolved one makes dlopen
// return null here and does not surface in the middle of a registration. RTLD_LOCAL keeps its
// symbols from being used to resolve libraries loaded later.
void* openLibrary(const QString& path)
{
    return dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

std::vector<ModuleEntry>& ModuleTable() { return modules().Table; }

// Caller and worker settle under one lock who runs `releaseLibrary`. If the worker sets finished
// before the wait ends, the caller joins and releases; if the caller sets abandoned first, the
// worker releases. Both flags change only with the lock held, so the two sides cannot both
// release, nor both leave it to the other.
RegistrationOutcome runRegistrationEntry(RegistrationEntry entry, std::chrono::milliseconds wait,
                                         std::function<void()> releaseLibrary)
{
    struct State {
        std::mutex lock;
        std::condition_variable ended;
        bool finished = false;
        bool abandoned = false;
        std::function<void()> release;
    };
    // Shared ownership is needed because a detached worker still uses the lock and flags after
    // this function has returned and its locals are gone.
    auto state = std::make_shared<State>();
    state->release = std::move(releaseLibrary);

    std::thread worker;
    try {
        worker = std::thread([state, entry] {
            entry();  // its result is not read
            std::unique_lock guard(state->lock);
            state->finished = true;
            if (!state->abandoned) {
                state->ended.notify_all();
                return;
            }
            guard.unlock();
            // The caller gave up waiting: the library is freed now that
            // nothing runs in it any more.
            state->release();
        });
    } catch (const std::system_error&) {
        // No thread was started, so the entry never ran and nobody else will release the library.
        state->release();
        return RegistrationOutcome::NoThread;
    }

    std::unique_lock guard(state->lock);
    // The predicate is tested under the lock before waiting and after each wake-up, so an entry
    // that ended before this line is noticed and a spurious wake-up is not taken for the end.
    if (state->ended.wait_for(guard, wait, [&] { return state->finished; })) {
        guard.unlock();
        worker.join();
        state->release();
        return RegistrationOutcome::Finished;
    }
    // wait_for returns with the lock held again, so the worker cannot finish between the failed
    // test and this assignment.
    state->abandoned = true;
    guard.unlock();
    worker.detach();
    return RegistrationOutcome::TimedOut;
}

void MODULES_CallServer(const QString& libraryPath, const QString& command)
{
    void* library = openLibrary(libraryPath);
    if (!library) {
        showModuleError(QStringLiteral("Module DLL does not exist"));
        return;
    }
    const char* entryName = nullptr;
    if (command.isEmpty())
        entryName = "DllRegisterServer";
    else if (command == QLatin1String("U") || command == QLatin1String("u"))
        entryName = "DllUnregisterServer";
    // Each early return from here on has to undo the dlopen itself; once runRegistrationEntry is
    // called, that duty passes to its release callback.
    if (!entryName) {
        dlclose(library);
        showModuleError(QStringLiteral("Unknown command handle"));
        return;
    }

    auto entry = reinterpret_cast<RegistrationEntry>(dlsym(library, entryName));
    if (!entry) {
        dlclose(library);
        showModuleError(QStringLiteral("Process failed in obtaining entry point or creating thread."));
        return;
    }
    HourglassPointer hourglass;
    // The library is freed once the entry has returned (at once when no
    // thread could be made); after a time-out it stays loaded until its
    // registration thread ends.
    const RegistrationOutcome outcome = runRegistrationEntry(entry, RegistrationWait, [library] { dlclose(library); });
    // Taken off before the boxes below, which would otherwise appear under the wait cursor.
    hourglass.restore();
    if (outcome == RegistrationOutcome::TimedOut)
        showModuleError(QStringLiteral("Process failed in signaled state or time-out."));
    else if (outcome == RegistrationOutcome::NoThread)
        showModuleError(QStringLiteral("Process failed in obtaining entry point or creating thread."));
}

void MODULES_Load()
{
    auto& table = ModuleTable();
    // Keeps the unused element 0 and drops earlier entries, so that loading again does not list
    // modules twice.
    table.resize(1);
    for (const QString& project : subKeysOf(kModuleList)) {
        for (const QString& className : subKeysOf(kModuleList + QLatin1Char('\\') + project)) {
            // Project key "Tools" with class key "Clock" gives ProgID "Tools.Clock". The entry is
            // added first because loadModule fills it in place.
            table.push_back({QString(), project + QLatin1Char('.') + className, {}});
            // One failed class ends the whole load: the remaining classes of this project and all
            // later projects are not tried.
            if (!loadModule(table.back()))
                return;
        }
    }
}

void MODULES_Register()
{
    guarded("modModules", "MODULES_Register", [] {
        // Registration comes first so that whatever the libraries add to the registry is there
        // when MODULES_Load reads it.
        for (const QString& library : moduleLibraries())
            MODULES_CallServer(library, QString());
        MODULES_Load();
    });
}

void MODULES_LoadByName(const QString& displayName)
{
    auto& table = ModuleTable();
    for (std::size_t i = 1; i < table.size(); ++i) {
        // The comparison is case-sensitive. With two modules of the same name the later one cannot
        // be reached this way, and an unmatched name does nothing.
        if (table[i].Name == displayName) {
            callModuleMember(table[i], QStringLiteral("mLoad"));
            return;
        }
    }
}

void callEveryModule(const QString& member)
{
    auto& table = ModuleTable();
    for (std::size_t i = 1; i < table.size(); ++i)
        callModuleMember(table[i], member);
}

void MODULES_ShowAll() { callEveryModule(QStringLiteral("mShow")); }

void MODULES_HideAll() { callEveryModule(QStringLiteral("mHide")); }

void MODULES_Unload()
{
    guarded("modModules", "MODULES_Unload", [] {
        auto& table = ModuleTable();
        for (std::size_t i = 1; i < table.size(); ++i) {
            ModuleEntry& entry = table[i];
            // An entry whose object could not be created has nothing to
            // shut down.
            if (!entry.Object)
                continue;
            try {
                callByName(entry.Object.get(), QStringLiteral("mShutDown"));
            } catch (const AutomationError& error) {
                // A module without mShutDown is reported like one without
                // mHide, and the others are still shut down.
                if (error.number() != platform::com::errMemberNotSupported)
                    throw;
                showModuleError(unsupportedMemberText(entry.Name, QStringLiteral("mShutDown")));
            }
            // Released one at a time, right after its own shutdown. If another error leaves the
            // loop later, the entries already done hold a null Object and a further call passes
            // over them.
            entry.Object.reset();
        }
        table.resize(1);
        // The libraries whose objects are all gone need not stay loaded.
        platform::com::CoFreeUnusedLibraries();
    });
}

void MODULES_UnRegister()
{
    guarded("modModules", "MODULES_UnRegister", [] {
        // The objects must be gone before their libraries are opened again and told to unregister.
        MODULES_Unload();
        for (const QString& library : moduleLibraries())
            MODULES_CallServer(library, QStringLiteral("U"));
    });
}

} // namespace vd::modModules
