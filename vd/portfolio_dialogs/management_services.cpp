#include "vd/portfolio_dialogs/management_services.h"

#include "vd/core/core_context.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_display/portfolio_surface.h"
#include "vd/security_info_forms/CD_frmStockInfoWizard.h"

#include <QLabel>

namespace vd {

namespace {
// The wizard opens at its menu section.
constexpr int kWizardMenuSection = 0;
} // namespace

ManagementServices ManagementServices::program()
{
    ManagementServices services;
    services.save = &modPortfolio::PORTFOLIO_Save;
    services.saveData = [] { callHook(windowHooks().saveAllData); };
    services.display = &modPortfolio::PORTFOLIO_Display;
    services.deletePortfolio = &modPortfolio::PORTFOLIO_Delete;
    services.switchView = [](int view) { callHook(windowHooks().switchView, view); };
    services.currentView = [] { return static_cast<int>(core().CurrentView); };
    services.layoutPortfolioView = [] { callHook(windowHooks().portfolioLayoutAgain); };
    services.showPortfolioName = [](const QString& name) {
        if (const PortfolioSurface* surface = portfolioSurface(); surface && surface->lblPortfolioName)
            surface->lblPortfolioName->setText(name);
    };
    services.openWizard = [](const QString& symbol, platform::grid::Grid* grid) {
        CD_frmStockInfoWizard::Invoke(symbol, kWizardMenuSection, grid != nullptr, grid, false, nullptr);
    };
    return services;
}

} // namespace vd
