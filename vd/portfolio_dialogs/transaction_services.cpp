#include "vd/portfolio_dialogs/transaction_services.h"

#include "platform/grid/grid.h"
#include "vd/market_watch_forms/modAlerts_program.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_display/portfolio_surface.h"
#include "vd/security_info_forms/CD_frmEquityLookup.h"

namespace vd {

namespace {
QString selectedQuantityText()
{
    const PortfolioSurface* surface = portfolioSurface();
    if (!surface || !surface->lstPV)
        return QString();
    const int row = surface->lstPV->SelectedRow();
    return row > 0 ? surface->lstPV->CellText(row, 2) : QString();
}
} // namespace

TransactionServices TransactionServices::program()
{
    TransactionServices services;
    services.addTransaction = &modPortfolio::PORTFOLIO_Transaction_Add;
    services.save = &modPortfolio::PORTFOLIO_Save;
    services.display = &modPortfolio::PORTFOLIO_Display;
    services.updateCashTotalLabels = &modPortfolio::Update_CashTotalLabels;
    services.updateTransactionHistory = &modPortfolio::Update_TransactionHistory;
    services.checkAlerts = &modAlerts::ALERTS_Check;
    services.lookupSymbol = [](QLineEdit& box) { CD_frmEquityLookup::Invoke_Lookup(box); };
    services.lookupPrice = &modPortfolio::LOOKUP_Price;
    services.selectedHoldingQuantity = &selectedQuantityText;
    return services;
}

} // namespace vd
