// A main window of 1024 x 768 pixels as the screen, fatal errors thrown as
// vd::FatalError, the main interface's forms as stand-ins that load and
// measure like the program's, and nothing of one test's forms or settings
// left for the next.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/main_window.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"

#include <gtest/gtest.h>

#include <memory>

// A view that places itself below the top toolbar as it loads. The chart
// view also loads the top toolbar (it sets the toolbar's chart strip) and
// the quick-reference pane (it sends the pane its page).
class StandInView : public platform::ui::Form {
public:
    explicit StandInView(const QString& name)
        : Form(name, Placement::Hosted)
    {
    }

protected:
    void Form_Load() override
    {
        vd::UTIL_modForm::FORMS_FitView(*this);
        if (Name() != QLatin1String("VIEW_frmCharting"))
            return;
        platform::ui::formInstance(QStringLiteral("TOOLBAR_frmTop"))->Load();
        platform::ui::formInstance(QStringLiteral("HELP_frmQuickReference"))->Load();
    }
};

// The top toolbar, 405 twips high, and the quick-reference pane, 3015 twips wide.
inline std::unique_ptr<platform::ui::Form> standInPanel(const QString& name, int width, int height)
{
    auto panel = std::make_unique<platform::ui::Form>(name, platform::ui::Form::Placement::Hosted);
    panel->setWidth(width);
    panel->setHeight(height);
    return panel;
}

// What the shell registers for the main interface, as stand-ins; a name
// registered already (by a test) is kept.
inline void registerStandInInterfaceForms()
{
    for (const char* name : {"VIEW_frmDesktop", "VIEW_frmPortfolio", "VIEW_frmCharting", "VIEW_frmMarket",
                             "VIEW_frmWeb", "VIEW_frmHelpDesk"}) {
        const QString view = QString::fromLatin1(name);
        if (!platform::ui::hasFormFactory(view))
            platform::ui::registerFormFactory(view, [view] { return std::make_unique<StandInView>(view); });
    }
    if (!platform::ui::hasFormFactory(QStringLiteral("TOOLBAR_frmTop")))
        platform::ui::registerFormFactory(QStringLiteral("TOOLBAR_frmTop"),
                                          [] { return standInPanel(QStringLiteral("TOOLBAR_frmTop"), 15360, 405); });
    if (!platform::ui::hasFormFactory(QStringLiteral("HELP_frmQuickReference")))
        platform::ui::registerFormFactory(QStringLiteral("HELP_frmQuickReference"), [] {
            return standInPanel(QStringLiteral("HELP_frmQuickReference"), 3015, 11520);
        });
}

class InterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_mainWindow = std::make_unique<platform::ui::MainWindow>();
        m_mainWindow->setGeometry(0, 0, 1024, 768);
        vd::modSettings::resetRecord();
        vd::setFatalReporter(&throwingReporter);
        // The market view registers its own form; a plain view stands in for it here.
        platform::ui::registerFormFactory(QStringLiteral("VIEW_frmMarket"), [] {
            return std::make_unique<platform::ui::Form>(QStringLiteral("VIEW_frmMarket"),
                                                        platform::ui::Form::Placement::Hosted);
        });
        vd::windowHooks().registerInterfaceForms = registerStandInInterfaceForms;
    }

    void TearDown() override
    {
        platform::ui::resetFormInstances();
        vd::windowHooks().registerInterfaceForms = nullptr;
        vd::UTIL_modForm::setExitSteps({});
        vd::setFatalReporter(nullptr);
        vd::modSettings::resetRecord();
        m_mainWindow.reset();
        EXPECT_EQ(platform::ui::loadedForms().count(), 0) << "a test left forms loaded";
    }

    platform::ui::MainWindow& mainWindow() { return *m_mainWindow; }

    static void throwingReporter(const QString& module, const QString& procedure, int line,
                                 const QString& description)
    {
        throw vd::FatalError(module, procedure, line, description);
    }

private:
    std::unique_ptr<platform::ui::MainWindow> m_mainWindow;
};
