// The shell's hooks installed, a small help folder in a temporary installation, a plain desktop template
// (the help desk's return may bring the desktop back), a main window of
// 1024 x 768 pixels as the screen, fatal errors thrown, and nothing of one
// test's forms, settings or views left for the next.
#pragma once

#include "platform/browser/web_browser.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/main_window.h"
#include "tests/platform/browser/browser_driver.h"
#include "tests/support/program/temp_installation.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/shell/modKeyboard.h"
#include "vd/shell/modMain_interface.h"
#include "vd/shell/program_hooks.h"

#include <QUrl>

#include <memory>

class HelpTest : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        vd::shell::installProgramHooks();
        m_mainWindow = std::make_unique<platform::ui::MainWindow>();
        m_mainWindow->setGeometry(0, 0, 1024, 768);
        m_mainWindow->show();
        vd::modSettings::resetRecord();
        vd::setFatalReporter(&throwingReporter);
        vd::core().HelpPath = path(QStringLiteral("Data/Help/"));
        vd::core().HtmlPath = path(QStringLiteral("Data/HTML/"));
        writeFile(QStringLiteral("Data/HTML/TEMPLATE_Desktop/Default.html"),
                  "<html><head><title>Desktop</title></head><body></body></html>");
        vd::modSettings::record().UserSettings.General.DesktopTemplate = QStringLiteral("Default");
        vd::core().CurrentView = 0;
        for (const char* page : {"Error/Welcome.html", "Error/ERROR_NoFile.html", "Main/navpane2.htm",
                                 "Main/CD/CD_Info.html", "Main/GettingStartedwithHelpDesk.html",
                                 "Main/Market/_main.html", "Quick Reference/Desktop.html",
                                 "Quick Reference/Market.html", "Quick Reference/HelpDesk.html",
                                 "Quick Reference/ChartingDisplay.html", "Quick Reference/ChartingDesign.html"})
            writePage(QString::fromLatin1(page));
    }
    void TearDown() override
    {
        for (platform::ui::Form* form : platform::ui::loadedForms().all())
            form->Unload();
        platform::ui::resetFormInstances();
        vd::modKeyboard::KEYBOARD_Status(true);
        vd::setFatalReporter(nullptr);
        vd::modSettings::resetRecord();
        vd::core().CurrentView = 0;
        m_mainWindow.reset();
        TempInstallation::TearDown();
    }

    // A page below the help folder whose title is its path; `body` beneath.
    void writePage(const QString& relative, const QByteArray& body = "<p>text</p>")
    {
        writeFile(QStringLiteral("Data/Help/") + relative,
                  "<html><head><title>" + relative.toUtf8() + "</title></head><body>" + body + "</body></html>");
    }
    // The address of a page below the help folder, as the browser reports it.
    QString helpUrl(const QString& relative) const
    {
        return QUrl::fromLocalFile(path(QStringLiteral("Data/Help/") + relative)).toString();
    }
    // Waits until `browser` shows the page `relative` of the help folder.
    bool shows(platform::browser::WebBrowser& browser, const QString& relative) const
    {
        return testing_browser::waitUntil([&] {
            return browser.LocationURL() == helpUrl(relative) && !browser.Busy()
                && testing_browser::evaluate(browser, QStringLiteral("document.readyState + document.title"))
                       == QStringLiteral("complete") + relative;
        });
    }

    // Follows the link with the id `id` as the page's own click would.
    static bool followLink(platform::browser::WebBrowser& browser, const QString& id)
    {
        return testing_browser::evaluate(browser, QStringLiteral("(function(){var e=document.getElementById('%1');"
                                                                 "if(!e)return false;e.click();return true;})()")
                                                      .arg(id))
            .toBool();
    }

    static void throwingReporter(const QString& module, const QString& procedure, int line,
                                 const QString& description)
    {
        throw vd::FatalError(module, procedure, line, description);
    }

private:
    std::unique_ptr<platform::ui::MainWindow> m_mainWindow;
};
