/*
 * Builds the sell dialog, fills it and turns its boxes into one recorded sale. Invoke opens it and
 * fill sets the starting values; lblOK_Click then gathers the boxes, has checkSell test them
 * against the units held, records the result, closes and redisplays the portfolio. While a check
 * or the recording refuses, nothing is filed and the dialog stays open.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmSell.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/trade_checks.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmSell";
}

PORTFOLIO_frmSell::PORTFOLIO_frmSell(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Sell"), std::move(services))
{
    // The calls stand in the order of the rows, since each takes the next free one; addClosingRows
    // ends the layout and so comes last.
    addSymbolLabel();
    addDateRow();
    addPriceRow(QStringLiteral("Price"));
    txtQuantity = addTextBox("txtQuantity", QStringLiteral("Quantity"));
    txtStampDuty = addCostRows();
    txtCertificateNumber = addClosingRows();
}

PORTFOLIO_frmSell* PORTFOLIO_frmSell::Invoke(const QString& Symbol, TransactionServices services)
{
    return openDialog<PORTFOLIO_frmSell>(kModule, portfolios().CurrentPortfolio, std::move(services),
                                         [&](PORTFOLIO_frmSell& dialog) { dialog.fill(Symbol); });
}

void PORTFOLIO_frmSell::fill(const QString& symbol)
{
    showFeeDefaults();
    lblSymbol->setText(trimBlanks(symbol));
    txtQuantity->setText(QStringLiteral("0"));
    txtStampDuty->setText(QStringLiteral("0"));
    txtPrice->setText(lastCloseText(trimBlanks(symbol)));
    // The whole holding selected in the portfolio window is offered for sale.
    if (const QString held = m_services.selectedHoldingQuantity(); !held.isEmpty())
        txtQuantity->setText(held);
    showInformation(lblSymbol->text());
}

void PORTFOLIO_frmSell::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(portfolios().CurrentPortfolio);
        if (!portfolio)
            return;
        const TradeInput input = tradeInput(portfolios().CurrentPortfolio, lblSymbol->text());
        const QString portfolioName = portfolio->Name.trimmed();

        // unitsHeld gives 0 for a symbol that is not in the portfolio, so the check then sees
        // nothing to sell.
        CheckedTransaction checked = checkSell(input, unitsHeld(*portfolio, input.symbol));
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        if (!record({&checked.record}))
            return;
        closeAndDisplay(portfolioName);
        // The fees come from input, read before the dialog was unloaded, so no box is touched
        // here.
        transaction_fields::takeBackFeeDefaults(input.fees, modSettings::record().Portfolio);
    });
}

} // namespace vd
