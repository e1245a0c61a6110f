/*
 * Connects the transaction dialogs to the running program by filling each service with a portfolio
 * function. program() only stores the functions; nothing runs until a dialog calls one.
 */
#include "vd/portfolio_dialogs/transaction_services.h"

#include "platform/grid/grid.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio_display/portfolio_display.h"
#include "vd/portfolio_display/portfolio_surface.h"

namespace vd {

namespace {
QString selectedQuantityText()
{
    // The surface is looked up on every call, so the services can be made before the window
    // exists.
    const PortfolioSurface* surface = portfolioSurface();
    if (!surface || !surface->lstPV)
        return QString();
    const int row = surface->lstPV->SelectedRow();
    // Rows count from 1, so a row of 0 or below means no selection and gives an empty text.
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
    services.lookupPrice = &modPortfolio::LOOKUP_Price;
    services.selectedHoldingQuantity = &selectedQuantityText;
    return services;
}

} // namespace vd
