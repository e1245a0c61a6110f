/*
 * Records a reinvested dividend for one symbol in the current portfolio. Invoke opens the dialog
 * and sets the symbol; lblOK_Click checks the input, records a single transaction, refreshes the
 * history, the cash labels and the display, and then closes. A failed check or a failed record
 * leaves the window open with the input kept.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmReinvestDividend.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/holding_event_checks.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmReinvestDividend";
}

// finishLayout comes after the last row has been added.
PORTFOLIO_frmReinvestDividend::PORTFOLIO_frmReinvestDividend(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Reinvest Dividend"), std::move(services))
{
    addSymbolLabel();
    addDateRow();
    txtPrice = addTextBox("txtPrice", QStringLiteral("Price"));
    txtQuantity = addTextBox("txtQuantity", QStringLiteral("Quantity"));
    addNotesRow();
    finishLayout();
}

PORTFOLIO_frmReinvestDividend* PORTFOLIO_frmReinvestDividend::Invoke(const QString& Symbol,
                                                                     TransactionServices services)
{
    return openDialog<PORTFOLIO_frmReinvestDividend>(
        kModule, portfolios().CurrentPortfolio, std::move(services),
        [&](PORTFOLIO_frmReinvestDividend& dialog) { dialog.lblSymbol->setText(trimBlanks(Symbol)); });
}

void PORTFOLIO_frmReinvestDividend::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(portfolios().CurrentPortfolio);
        if (!portfolio)
            return;
        // The symbol is read back from the label that Invoke filled, so it cannot differ from what
        // the user sees.
        CheckedTransaction checked = checkReinvestDividend(eventInput(lblSymbol->text()), today(), txtPrice->text(), txtQuantity->text());
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        // Copied before recording, so the later display call does not depend on the portfolio
        // pointer still being valid.
        const QString portfolioName = portfolio->Name.trimmed();
        if (!record({&checked.record}))
            return;
        m_services.updateTransactionHistory();
        m_services.updateCashTotalLabels();
        m_services.display(portfolioName);
        Unload();
    });
}

} // namespace vd
