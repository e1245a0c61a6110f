/*
 * Binds the dialogs' service hooks to the running program: saving, displaying and deleting go
 * straight to the portfolio engine, while the other two read or update the main window.
 */
#include "vd/portfolio_dialogs/management_services.h"

#include "vd/core/core_context.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_display/portfolio_surface.h"

#include <QLabel>

namespace vd {

ManagementServices ManagementServices::program()
{
    ManagementServices services;
    services.save = &modPortfolio::PORTFOLIO_Save;
    services.display = &modPortfolio::PORTFOLIO_Display;
    services.deletePortfolio = &modPortfolio::PORTFOLIO_Delete;
    services.currentView = [] { return static_cast<int>(core().CurrentView); };
    // Looks the surface up at each call, and does nothing when it or its label is absent.
    services.showPortfolioName = [](const QString& name) {
        if (const PortfolioSurface* surface = portfolioSurface(); surface && surface->lblPortfolioName)
            surface->lblPortfolioName->setText(name);
    };
    return services;
}

} // namespace vd
