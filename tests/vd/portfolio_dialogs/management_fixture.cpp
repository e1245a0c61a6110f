/*
 * Records what the management dialogs ask of their surroundings. The window hooks and the services
 * append a line to the shared calls list, so a test can check which calls a dialog made and in
 * what order. Saves and deletes then go on to the engine, while displays, names and layouts are
 * only recorded. The view switch hook stores its view in mainView, and the services' currentView
 * reads it back.
 */
#include "tests/vd/portfolio_dialogs/management_fixture.h"

#include "vd/core/window_hooks.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_dialogs/SheetDialog.h"

#include <QApplication>

void ManagementDialogs::SetUp()
{
    TransactionDialogs::SetUp();
    // The shell's hooks these dialogs call, recorded with the services' calls.
    vd::WindowHooks& hooks = vd::windowHooks();
    hooks.saveAllData = [this] {
        calls << QStringLiteral("save data");
        vd::modPortfolio::PORTFOLIO_Save();
    };
    hooks.switchView = [this](int view) {
        calls << QStringLiteral("view %1").arg(view);
        mainView = view;
    };
    hooks.portfolioLayoutAgain = [this] { calls << QStringLiteral("layout"); };
}

void ManagementDialogs::TearDown()
{
    // Dialogs a test left open are unloaded before the base teardown, because their services hold
    // lambdas that use this fixture.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<vd::SheetDialog*>(widget); dialog && dialog->isLoaded())
            dialog->Unload();
    TransactionDialogs::TearDown();
}

vd::ManagementServices ManagementDialogs::managementServices()
{
    vd::ManagementServices s;
    s.save = [this] {
        calls << QStringLiteral("save");
        vd::modPortfolio::PORTFOLIO_Save();
    };
    s.display = [this](const QString& name) { calls << QStringLiteral("display ") + name; };
    s.deletePortfolio = [this](std::int32_t position) {
        calls << QStringLiteral("delete %1").arg(position);
        vd::modPortfolio::PORTFOLIO_Delete(position);
    };
    s.currentView = [this] { return mainView; };
    s.showPortfolioName = [this](const QString& name) { calls << QStringLiteral("name ") + name; };
    return s;
}

void ManagementDialogs::reloadFromDisk()
{
    // The number is carried over the reload, so a test goes on with the same portfolio whatever
    // clearing and startup set.
    const std::int32_t current = vd::portfolios().CurrentPortfolio;
    vd::modPortfolio::ClearPortfolioList();
    vd::modPortfolio::Startup_Portfolios();
    vd::portfolios().CurrentPortfolio = current;
}
