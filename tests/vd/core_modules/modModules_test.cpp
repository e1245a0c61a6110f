// The plug-in module host with real plug-in libraries: the sample module of
// the installation and the test plug-ins with faults of their own, copied
// into a temporary installation's Modules folder.
#include "vd/core_modules/modModules.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core_modules/modules_context.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include "platform/com/class_registry.h"
#include "platform/registry/registry.h"

#include "tests/support/modal_script.h"
#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <dlfcn.h>

#include <latch>
#include <thread>

namespace modModules_test {
using namespace vd;
using namespace vd::modModules;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace reg = platform::registry;

namespace {

// Kept at file level because the reporter is a plain function pointer and cannot capture the
// fixture. SetUp clears it, so a test sees just its own reports.
std::vector<QString> s_fatalReports;

// Takes the place of the fatal error reporter while a test runs, turning a fatal error into an
// entry "module.procedure: description" that the test can check. The unnamed number is dropped.
void recordFatal(const QString& module, const QString& procedure, int, const QString& description)
{
    s_fatalReports.push_back(module + QLatin1Char('.') + procedure + QStringLiteral(": ") + description);
}

const QString kUnsupportedTail =
    QStringLiteral(" method. Please obtain an updated version of this module, or contact the module supplier.");

// Gives each test a temporary installation with an empty Modules folder, a call log for the
// plug-ins and a freshly reset module state. Tests either copy libraries in and let
// MODULES_Register find them, or register them one by one with MODULES_CallServer and then call
// MODULES_Load.
class ModuleHostTest : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        // The slash at the end is needed: install and the tests append file names straight to this
        // path.
        core().ModulesPath = root() + QStringLiteral("/Modules/");
        QDir().mkpath(core().ModulesPath);
        // Names the log file that calls() reads, and has to be set before a plug-in gets its first
        // call.
        qputenv("VD_TEST_MODULE_LOG", path(QStringLiteral("module.log")).toUtf8());
        s_fatalReports.clear();
        setFatalReporter(&recordFatal);
        vd::modules().reset();
    }
    void TearDown() override
    {
        // The module state goes first, because CoFreeUnusedLibraries frees just those libraries
        // that no living object still uses. The reporter and the environment are process-wide, so
        // they are put back for the tests that follow.
        vd::modules().reset();
        platform::com::CoFreeUnusedLibraries();
        setFatalReporter(nullptr);
        qunsetenv("VD_TEST_MODULE_LOG");
        core().ModulesPath.clear();
        TempInstallation::TearDown();
    }

    // Copies a test plug-in into the Modules folder; returns its path there.
    QString install(const QString& plugin, const QString& fileName = QString())
    {
        // A fileName changes the name of the copy but not of the source, so the same good library
        // can be installed as TestGood.SO.
        const QString target = core().ModulesPath + (fileName.isEmpty() ? plugin + QStringLiteral(".so") : fileName);
        EXPECT_TRUE(QFile::copy(buildTree() + QStringLiteral("/tests/plugins/") + plugin + QStringLiteral(".so"),
                                target));
        return target;
    }
    QString installSample()
    {
        const QString target = core().ModulesPath + QStringLiteral("VendrelSample.so");
        EXPECT_TRUE(QFile::copy(stagedInstallation() + QStringLiteral("/Modules/VendrelSample.so"), target));
        return target;
    }

    // The member calls the test plug-ins saw, as "<ProgID> <member>".
    QStringList calls() const
    {
        return QString::fromUtf8(readFile(QStringLiteral("module.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Starts at 1 because entry 0 of the table holds no module: a table without modules has size
    // 1, not 0.
    std::vector<std::pair<QString, QString>> loadedModules() const
    {
        std::vector<std::pair<QString, QString>> modules;
        const auto& table = ModuleTable();
        for (std::size_t i = 1; i < table.size(); ++i)
            modules.emplace_back(table[i].Name, table[i].ProgID);
        return modules;
    }
    // True when the project has a key below the Modules key, which is how a registered module is
    // listed. The key is opened, never created, so asking does not change the answer.
    static bool listed(const QString& project)
    {
        reg::HKEY key = nullptr;
        if (reg::RegOpenKeyEx(reg::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Pemrick\\Vendrel\\Modules\\") + project,
                              0, reg::KEY_QUERY_VALUE, &key)
            != reg::ERROR_SUCCESS)
            return false;
        reg::RegCloseKey(key);
        return true;
    }
    static bool libraryLoaded(const QString& path)
    {
        // RTLD_NOLOAD yields a handle only when the library is already in the process, so the
        // question does not load it. A handle that is returned still adds a reference, and without
        // the dlclose the library would stay loaded because of this check.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }
};

// Texts of the "Module Error" boxes shown, each of kind 0 (OK only).
std::vector<QString> moduleErrors(const ModalScript& script)
{
    // The title and kind of the boxes are checked here, so callers compare texts alone; the texts
    // keep the order in which the boxes appeared.
    std::vector<QString> texts;
    for (const auto& record : script.shown(platform::ui::ModalBox::MessageBox)) {
        EXPECT_EQ(record.title, QStringLiteral("Module Error"));
        EXPECT_EQ(record.type, CD_frmMsgbox::OkOnly);
        texts.push_back(record.text);
    }
    return texts;
}

// Waits, at most `milliseconds`, for something another thread does.
template <class Condition>
bool waitUntil(Condition done, int milliseconds)
{
    // The condition is tested before the clock, so one that already holds returns true at once.
    // qWait keeps handling events between the polls, and the wait may overrun its limit by about
    // one poll of 50 ms.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(50);
    }
    return true;
}

int windowsNamed(const QString& name, bool visibleOnly)
{
    // Each comparison adds 0 or 1. With visibleOnly false hidden windows count as well, which
    // tells a window that was destroyed from one that is merely hidden.
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == name && (!visibleOnly || widget->isVisible());
    return count;
}

} // namespace

TEST_F(ModuleHostTest, the_sample_module_lives_from_start_to_exit)
{
    // The whole life of a module in order: register and load, open its window, hide it, show it,
    // unregister. No answer is scripted, since no message box may appear on this path.
    const QString library = installSample();
    ModalScript script;
    MODULES_Register();
    EXPECT_THAT(loadedModules(),
                ElementsAre(std::pair{QStringLiteral("Sample Module"), QStringLiteral("VendrelSample.clsSampleModule")}));
    EXPECT_TRUE(listed(QStringLiteral("VendrelSample")));

    MODULES_LoadByName(QStringLiteral("Sample Module"));
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleModule"), true), 1);
    MODULES_HideAll();
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleModule"), true), 0);
    MODULES_ShowAll();
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleModule"), true), 1);

    MODULES_UnRegister();
    EXPECT_THAT(loadedModules(), IsEmpty());
    // Hidden windows are counted here, so the module must have destroyed its window and not just
    // hidden it.
    EXPECT_EQ(windowsNamed(QStringLiteral("frmSampleModule"), false), 0);
    EXPECT_FALSE(listed(QStringLiteral("VendrelSample")));
    // The ProgID has to be gone from the class registry too, not just the project from the module
    // list.
    platform::com::CLSID clsid{};
    EXPECT_EQ(platform::com::CLSIDFromProgID(QStringLiteral("VendrelSample.clsSampleModule"), &clsid),
              platform::com::CO_E_CLASSSTRING);
    EXPECT_FALSE(libraryLoaded(library));
    EXPECT_THAT(moduleErrors(script), IsEmpty());
    EXPECT_THAT(s_fatalReports, IsEmpty());
}

TEST_F(ModuleHostTest, without_modules_nothing_is_loaded_and_nothing_is_called)
{
    // The folder itself is removed, so the host has to cope with a missing folder and not just an
    // empty one.
    QDir(core().ModulesPath).removeRecursively();
    ModalScript script;
    MODULES_Register();
    EXPECT_EQ(ModuleTable().size(), 1u);
    MODULES_ShowAll();
    MODULES_HideAll();
    MODULES_LoadByName(QStringLiteral("Sample Module"));
    MODULES_UnRegister();
    EXPECT_THAT(moduleErrors(script), IsEmpty());
    EXPECT_THAT(s_fatalReports, IsEmpty());
}

TEST_F(ModuleHostTest, only_names_ending_in_lower_case_so_are_registered_and_unregistered)
{
    // The content is the good plug-in, so the ending of the name is the sole reason for passing it
    // over.
    const QString upper = install(QStringLiteral("TestGood"), QStringLiteral("TestGood.SO"));
    ModalScript script;
    MODULES_Register();
    EXPECT_FALSE(listed(QStringLiteral("TestGood")));
    EXPECT_EQ(ModuleTable().size(), 1u);

    // Registered by hand, it is not unregistered at exit either.
    MODULES_CallServer(upper, QString());
    EXPECT_TRUE(listed(QStringLiteral("TestGood")));
    MODULES_UnRegister();
    EXPECT_TRUE(listed(QStringLiteral("TestGood")));
    EXPECT_THAT(moduleErrors(script), IsEmpty());
}

TEST_F(ModuleHostTest, a_library_without_registration_entry_is_reported_freed_and_passed_over)
{
    const QString noEntry = install(QStringLiteral("TestNoEntry"));
    const QString good = install(QStringLiteral("TestGood"));
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    MODULES_CallServer(noEntry, QString());
    MODULES_CallServer(good, QString());
    // One box for two calls: the good library registers without a message after the failed one.
    EXPECT_THAT(moduleErrors(script),
                ElementsAre(QStringLiteral("Process failed in obtaining entry point or creating thread.")));
    EXPECT_FALSE(libraryLoaded(noEntry));
    EXPECT_FALSE(listed(QStringLiteral("TestNoEntry")));
    EXPECT_TRUE(listed(QStringLiteral("TestGood")));
}

TEST_F(ModuleHostTest, a_missing_library_and_an_unknown_command_are_reported)
{
    const QString good = install(QStringLiteral("TestGood"));
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok);
    // The two faults come at different stages: the first library is not there at all, while the
    // second exists and is given a command the host does not know. It must not remain loaded after
    // that.
    MODULES_CallServer(core().ModulesPath + QStringLiteral("Missing.so"), QString());
    MODULES_CallServer(good, QStringLiteral("X"));
    EXPECT_THAT(moduleErrors(script),
                ElementsAre(QStringLiteral("Module DLL does not exist"), QStringLiteral("Unknown command handle")));
    EXPECT_FALSE(libraryLoaded(good));

    // "u" unregisters as "U" does.
    MODULES_CallServer(good, QString());
    MODULES_CallServer(good, QStringLiteral("u"));
    EXPECT_FALSE(listed(QStringLiteral("TestGood")));
}

TEST_F(ModuleHostTest, a_registration_past_ten_seconds_is_reported_and_the_program_goes_on)
{
    const QString slow = install(QStringLiteral("TestSlowRegistration"));
    const QString good = install(QStringLiteral("TestGood"));
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    QElapsedTimer clock;
    clock.start();
    MODULES_CallServer(slow, QString());
    // The host gives up at ten seconds; a coarse timer may fire a little
    // early. The registration itself takes twenty, so the time-out report
    // and the library still loaded show the host stopped waiting before it.
    EXPECT_GE(clock.elapsed(), 9500);
    // The single scripted answer matches the single box; the library is registered on another
    // thread, so the host can report while the entry is still running.
    EXPECT_THAT(moduleErrors(script), ElementsAre(QStringLiteral("Process failed in signaled state or time-out.")));
    // Its thread still runs in the library, which therefore stays loaded.
    EXPECT_TRUE(libraryLoaded(slow));

    MODULES_CallServer(good, QString());
    EXPECT_TRUE(listed(QStringLiteral("TestGood")));

    // Once the registration ends the library is freed. The wait also keeps
    // its late registry write inside this test.
    EXPECT_TRUE(waitUntil([&] { return !libraryLoaded(slow); }, 120000));
    // The time-out does not undo anything: the late registration still ends up in the list.
    EXPECT_TRUE(listed(QStringLiteral("TestSlowRegistration")));
}

TEST_F(ModuleHostTest, modules_without_a_display_name_are_listed_as_unknown)
{
    // Two ways to have no name: one plug-in supports mStartup but gives an empty name, the other
    // lacks the method. Both stay in the table under "Unknown - " and their ProgID, but only the
    // missing method brings up a box.
    install(QStringLiteral("TestEmptyStartup"));
    install(QStringLiteral("TestNoStartup"));
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    for (const QString& library : {QStringLiteral("TestEmptyStartup.so"), QStringLiteral("TestNoStartup.so")})
        MODULES_CallServer(core().ModulesPath + library, QString());
    MODULES_Load();
    EXPECT_THAT(loadedModules(),
                ElementsAre(std::pair{QStringLiteral("Unknown - TestEmptyStartup.clsModule"),
                                      QStringLiteral("TestEmptyStartup.clsModule")},
                            std::pair{QStringLiteral("Unknown - TestNoStartup.clsModule"),
                                      QStringLiteral("TestNoStartup.clsModule")}));
    EXPECT_THAT(moduleErrors(script),
                ElementsAre(QStringLiteral("Module object TestNoStartup.clsModule does not support mStartup method, "
                                           "please download the latest version of the module, or contact the "
                                           "module's distributors.")));
}

TEST_F(ModuleHostTest, an_unregistered_class_stops_loading_and_its_empty_entry_is_passed_over_at_exit)
{
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok).answerMessageBox(CD_frmMsgbox::Ok);
    MODULES_CallServer(install(QStringLiteral("TestGood")), QString());
    reg::HKEY key = nullptr;
    // Lists a class under the Modules key that was never registered, so no object can be made for
    // it. It is added between the two real plug-ins, and the expected table follows that order:
    // TestGood, Ghost, and TestTwin not reached.
    ASSERT_EQ(reg::RegCreateKeyEx(reg::HKEY_LOCAL_MACHINE,
                                  QStringLiteral("Software\\Pemrick\\Vendrel\\Modules\\Ghost\\clsMissing"),
                                  reg::KEY_ALL_ACCESS, &key),
              reg::ERROR_SUCCESS);
    reg::RegCloseKey(key);
    MODULES_CallServer(install(QStringLiteral("TestTwin")), QString());

    MODULES_Load();
    // The class after the unregistered one is not loaded.
    EXPECT_THAT(loadedModules(),
                ElementsAre(std::pair{QStringLiteral("Good Module"), QStringLiteral("TestGood.clsModule")},
                            std::pair{QString(), QStringLiteral("Ghost.clsMissing")}));
    // Index 2 is the Ghost entry, as entry 0 is unused and TestGood takes 1. It has a ProgID but
    // neither a name nor an object.
    EXPECT_FALSE(ModuleTable()[2].Object);

    // The entry without an object fails its call; the others still get theirs.
    MODULES_ShowAll();
    // The first box comes from MODULES_Load, the second from MODULES_ShowAll. The gap in "for ,"
    // is the empty name of the Ghost entry.
    EXPECT_THAT(moduleErrors(script),
                ElementsAre(QStringLiteral("Module Error 429"),
                            QStringLiteral("Unknown module error while calling mShow for , please contact technical "
                                           "support for this module.")));

    // At exit the empty entry is skipped instead of ending the program.
    MODULES_UnRegister();
    EXPECT_THAT(s_fatalReports, IsEmpty());
    // TestTwin is absent from the log because loading stopped before it.
    EXPECT_THAT(calls(), ElementsAre(QStringLiteral("TestGood.clsModule mStartup"),
                                     QStringLiteral("TestGood.clsModule mShow"),
                                     QStringLiteral("TestGood.clsModule mShutDown")));
    EXPECT_FALSE(listed(QStringLiteral("TestGood")));
    // TestTwin was never loaded, yet it is unregistered at exit, so unregistering must not depend
    // on the module table.
    EXPECT_FALSE(listed(QStringLiteral("TestTwin")));
}

TEST_F(ModuleHostTest, a_module_without_mHide_gives_one_box_and_the_next_module_still_hides)
{
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    // The faulty plug-in is registered first, so its failed call comes before the one to TestGood
    // and would show if the loop stopped there.
    MODULES_CallServer(install(QStringLiteral("TestNoHide")), QString());
    MODULES_CallServer(install(QStringLiteral("TestGood")), QString());
    MODULES_Load();
    MODULES_HideAll();
    EXPECT_THAT(moduleErrors(script),
                ElementsAre(QStringLiteral("The module No Hide Module does not support the mHide") + kUnsupportedTail));
    EXPECT_TRUE(calls().contains(QStringLiteral("TestGood.clsModule mHide")));
}

TEST_F(ModuleHostTest, a_module_without_mShutDown_is_reported_and_exit_goes_on)
{
    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    MODULES_CallServer(install(QStringLiteral("TestNoShutDown")), QString());
    MODULES_CallServer(install(QStringLiteral("TestGood")), QString());
    MODULES_Load();
    MODULES_UnRegister();
    EXPECT_THAT(moduleErrors(script), ElementsAre(QStringLiteral("The module No Shut Down Module does not support the "
                                                                 "mShutDown") +
                                                  kUnsupportedTail));
    EXPECT_THAT(s_fatalReports, IsEmpty());
    EXPECT_TRUE(calls().contains(QStringLiteral("TestGood.clsModule mShutDown")));
    // The failed mShutDown must not hold anything back: the table is down to its unused entry 0,
    // and both projects below are unregistered.
    EXPECT_EQ(ModuleTable().size(), 1u);
    EXPECT_FALSE(listed(QStringLiteral("TestNoShutDown")));
    EXPECT_FALSE(listed(QStringLiteral("TestGood")));
}

TEST_F(ModuleHostTest, load_by_name_opens_the_first_module_of_that_exact_name)
{
    ModalScript script;
    MODULES_CallServer(install(QStringLiteral("TestGood")), QString());
    MODULES_CallServer(install(QStringLiteral("TestTwin")), QString());
    MODULES_Load();
    MODULES_LoadByName(QStringLiteral("good module"));  // letter case counts
    MODULES_LoadByName(QStringLiteral("Good Module"));
    // Both plug-ins start, but a single mLoad is logged: the lower-case name matches nothing, and
    // of the two modules sharing the name "Good Module" the first in the table gets the call.
    EXPECT_THAT(calls(), ElementsAre(QStringLiteral("TestGood.clsModule mStartup"),
                                     QStringLiteral("TestTwin.clsModule mStartup"),
                                     QStringLiteral("TestGood.clsModule mLoad")));
}

// The registration thread on its own, with an entry that runs until the test
// lets it end.
namespace {
// The entry is a plain function pointer without arguments, so it reaches the latch through this
// pointer. The latch is local to a test, which therefore must not return while the entry still
// waits on it.
std::latch* s_letEntryEnd = nullptr;
platform::com::HRESULT blockingEntry()
{
    s_letEntryEnd->wait();
    return platform::com::S_OK;
}
} // namespace

TEST(RegistrationThread, after_a_time_out_the_library_is_freed_only_when_the_entry_has_ended)
{
    std::latch letEntryEnd(1);
    s_letEntryEnd = &letEntryEnd;
    // Lets the test wait for the release on the other thread. The callback counts it down last, so
    // its count and thread id are complete before the test reads them.
    std::latch released(1);
    int releases = 0;
    std::thread::id releasingThread;
    const auto outcome = runRegistrationEntry(&blockingEntry, std::chrono::milliseconds(50), [&] {
        ++releases;
        releasingThread = std::this_thread::get_id();
        released.count_down();
    });
    EXPECT_EQ(outcome, RegistrationOutcome::TimedOut);
    // The entry is still blocked here, so freeing its library now would pull the code from under a
    // running thread.
    EXPECT_EQ(releases, 0);

    letEntryEnd.count_down();
    released.wait();
    EXPECT_EQ(releases, 1);
    // The caller has long returned from runRegistrationEntry, so the release has to come from
    // another thread.
    EXPECT_NE(releasingThread, std::this_thread::get_id());
}

TEST(RegistrationThread, an_entry_that_ends_in_time_is_freed_by_the_caller)
{
    // A latch that starts at zero does not block, so the entry returns at once and the ten seconds
    // are just an upper limit.
    std::latch letEntryEnd(0);
    s_letEntryEnd = &letEntryEnd;
    int releases = 0;
    std::thread::id releasingThread;
    const auto outcome = runRegistrationEntry(&blockingEntry, std::chrono::seconds(10), [&] {
        ++releases;
        releasingThread = std::this_thread::get_id();
    });
    EXPECT_EQ(outcome, RegistrationOutcome::Finished);
    // No second latch is needed here: the release runs on the calling thread before
    // runRegistrationEntry returns, and it must happen exactly once.
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(releasingThread, std::this_thread::get_id());
}
} // namespace modModules_test
