// A main window of 1024 x 768 pixels as the screen, fatal errors thrown as
// vd::FatalError, and nothing of one test's forms or settings left for the next.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/main_window.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/main_view.h"

#include <gtest/gtest.h>

#include <memory>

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
    }

    void TearDown() override
    {
        platform::ui::resetFormInstances();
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
