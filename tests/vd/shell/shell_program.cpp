/*
 * Starts the real program inside the test process and takes it down again, so that one process can
 * run many tests. A test's SetUp makes the window, then files are copied, then startProgram or
 * startQuietly runs Main, and finishStart waits until the windows of the start have settled.
 * Forms, modal seam, running marker and fatal reporter are state of the process, which TearDown
 * puts back in a fixed order. The fake module stands in for a plug-in and answers late-bound calls
 * by name from a table.
 */
#include "tests/vd/shell/shell_program.h"

#include "tests/support/copy_tree.h"

#include "platform/com/variant.h"
#include "platform/shell/instance_marker.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/shell/startup.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"
#include "vd/html_views/HELP_frmTOTD.h"
#include "vd/core/modSettings.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/interface_forms.h"
#include "vd/shell/shell_context.h"
#include "platform/ui/form.h"
#include "platform/ui/clickable_label.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

namespace {

// Turns a reported fatal error into an exception with the same details, so it fails the running
// test instead of ending the process.
void throwingReporter(const QString& module, const QString& procedure, int line, const QString& description)
{
    throw vd::FatalError(module, procedure, line, description);
}

// A caller first asks GetIDsOfNames for a member's number and then passes that number to Invoke.
// The object deletes itself with its last reference, so it must live on the heap.
class FakeModule final : public platform::com::IDispatch {
public:
    // The list of calls is borrowed and may be null; otherwise it has to outlive the last Invoke.
    // The names are copied out of the sorted map so that each has a fixed position.
    FakeModule(std::map<QString, QString> answers, std::vector<QString>* calls)
        : m_answers(std::move(answers)), m_calls(calls)
    {
        for (const auto& [name, answer] : m_answers)
            m_names.push_back(name);
    }
    platform::com::HRESULT QueryInterface(platform::com::REFIID, void** object) override
    {
        *object = this;
        AddRef();
        return platform::com::S_OK;
    }
    platform::com::ULONG AddRef() override { return ++m_references; }
    // The count is kept in a local because the member is gone after the delete.
    platform::com::ULONG Release() override
    {
        const platform::com::ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    platform::com::HRESULT GetTypeInfoCount(platform::com::UINT* count) override
    {
        *count = 0;
        return platform::com::S_OK;
    }
    platform::com::HRESULT GetTypeInfo(platform::com::UINT, platform::com::LCID, platform::com::ITypeInfo**) override
    {
        return platform::com::E_NOTIMPL;
    }
    // Resolves the first name only, ignoring case as COM automation does. Numbers start at 1,
    // since 0 is COM's default member: with mConfigure and mConfigureCheck listed, mConfigureCheck
    // is 2.
    platform::com::HRESULT GetIDsOfNames(platform::com::REFIID, platform::com::OLECHAR** names, platform::com::UINT,
                                         platform::com::LCID, platform::com::DISPID* ids) override
    {
        const QString name = QString::fromUtf16(names[0]);
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) {
                ids[0] = static_cast<platform::com::DISPID>(i + 1);
                return platform::com::S_OK;
            }
        }
        ids[0] = platform::com::DISPID_UNKNOWN;
        return platform::com::DISP_E_UNKNOWNNAME;
    }
    // Takes only numbers given out by GetIDsOfNames; at() throws for others. The arguments and the
    // kind of call are ignored, so a method and a property answer alike.
    platform::com::HRESULT Invoke(platform::com::DISPID member, platform::com::REFIID, platform::com::LCID,
                                  platform::com::WORD, platform::com::DISPPARAMS*, platform::com::VARIANT* result,
                                  platform::com::EXCEPINFO*, platform::com::UINT*) override
    {
        const QString& name = m_names.at(static_cast<std::size_t>(member - 1));
        // Recorded as spelled in the table, whatever case the caller used.
        if (m_calls)
            m_calls->push_back(name);
        // A caller that wants no value passes null. The copy gives it a text of its own, as the
        // temporary Variant ends with this statement.
        if (result)
            platform::com::VariantCopy(result, platform::com::Variant(m_answers.at(name)).get());
        return platform::com::S_OK;
    }

private:
    std::map<QString, QString> m_answers;
    std::vector<QString> m_names;
    std::vector<QString>* m_calls;
    // Starts at 1 for the creator, who must release it or hand it on.
    platform::com::ULONG m_references = 1;
};

} // namespace

platform::com::IDispatch* makeFakeModule(std::map<QString, QString> answers, std::vector<QString>* calls)
{
    return new FakeModule(std::move(answers), calls);
}

void ShellProgram::SetUp()
{
    TempInstallation::SetUp();
    m_window = std::make_unique<platform::ui::MainWindow>();
    // Sized before it is shown, so the window never appears in another size.
    resizeScreen(1024, 768);
    m_window->show();
}

void ShellProgram::TearDown()
{
    platform::ui::modalSeam().setScriptActive(true);
    // The forms go while the main window still exists; the window itself is destroyed only after
    // their instances are reset.
    vd::UTIL_modForm::FORMS_UnloadAll(true);
    platform::ui::modalSeam().reset();
    platform::ui::resetFormInstances();
    m_window.reset();
    // The marker says that the program is running, and the next test starts it again in this same
    // process.
    platform::shell::InstanceMarker::release(vd::modMain::kRunningMarker);
    vd::modMain::resetSubsystemState();
    vd::setFatalReporter(nullptr);
    TempInstallation::TearDown();
}

void ShellProgram::copyStagedInstallation()
{
    vd_testing::copyTree(stagedInstallation() + QStringLiteral("/Data"), path("Data"));
    vd_testing::copyTree(stagedInstallation() + QStringLiteral("/Modules"), path("Modules"));
}

void ShellProgram::copyDemoData()
{
    vd_testing::copyTree(buildTree() + QStringLiteral("/demo_data/Data"), path("Data"));
}

void ShellProgram::startProgram()
{
    vd::modMain::Main();
    // Set after Main, so that it stays in force whatever reporter the start installed.
    vd::setFatalReporter(&throwingReporter);
}

void ShellProgram::startQuietly()
{
    // Has no answers, because a start on the staged installation should ask nothing.
    ModalScript script;
    startProgram();
    script.verify();
    finishStart();
}

// A failed ASSERT leaves only this function, and the caller goes on.
void ShellProgram::finishStart()
{
    vd::HELP_frmTOTD::instance().Unload();
    vd::modSettings::record().UserSettings.General.ShowTOTD = false;
    // The splash closes itself a second after the load: at once here.
    if (const auto& splash = vd::shellContext().Splash; splash && splash->tmrSplash->isActive())
        splash->tmrSplash->start(0);
    ASSERT_TRUE(QTest::qWaitFor([] { return !vd::core().SplashDisplayed; }, 30000));
    // Each window of the start (splash, notice, tip) asked for the activation
    // on show, and those requests arrive in turn: once the main window's own,
    // asked last, has come, the test begins with nothing more on its way.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_window.get(); }, 30000));
}

// Checks every view and not just the current one. For view 1, form 1 and strip 1 show while button
// 1 is hidden; for all others it is the reverse.
void ShellProgram::expectView(int view)
{
    vd::TOOLBAR_frmTop& top = vd::TOOLBAR_frmTop::instance();
    EXPECT_EQ(vd::core().CurrentView, view);
    for (int other = 0; other < vd::kMainViewCount; ++other) {
        EXPECT_EQ(vd::shell::viewForm(other).isVisible(), other == view) << "view " << other;
        EXPECT_EQ(top.picToolBar(other).isVisible(), other == view) << "strip " << other;
        EXPECT_EQ(top.picView(other).isVisible(), other != view) << "button " << other;
    }
}

// The main window plays the screen, so its size stands for the resolution. It needs the window
// that SetUp makes.
void ShellProgram::resizeScreen(int width, int height) { m_window->setGeometry(0, 0, width, height); }
