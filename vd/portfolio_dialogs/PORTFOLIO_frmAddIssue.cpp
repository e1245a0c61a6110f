/*
 * Builds the dialog for units received without payment and, on OK, turns its boxes into one
 * transaction. The typed text goes through eventInput into checkAddIssue, which yields either
 * messages to report or a finished record. The dialog closes only after that record has been
 * accepted; a failed check or a refused record leaves it open with the input in place.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddIssue.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/holding_event_checks.h"

#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmAddIssue";
}

PORTFOLIO_frmAddIssue::PORTFOLIO_frmAddIssue(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Add Equity/Derivative"), std::move(services))
{
    addSymbolBox();
    addDateRow();
    txtQuantity = addTextBox("txtQuantity", QStringLiteral("Quantity"));
    txtCertificateNumber = addClosingRows();
}

PORTFOLIO_frmAddIssue* PORTFOLIO_frmAddIssue::Invoke(TransactionServices services)
{
    // Every box starts empty.
    return openDialog<PORTFOLIO_frmAddIssue>(kModule, portfolios().CurrentPortfolio, std::move(services),
                                             [](PORTFOLIO_frmAddIssue&) {});
}

void PORTFOLIO_frmAddIssue::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(portfolios().CurrentPortfolio);
        if (!portfolio)
            return;
        const EventInput input = eventInput(trimBlanks(txtSymbol->text()));
        // The && stops at the first false, so InfoExists is asked only about symbols that passed
        // isUsableSymbol.
        const bool known = transaction_fields::isUsableSymbol(input.symbol) && modMain::InfoExists(input.symbol);
        CheckedTransaction checked = checkAddIssue(input, known, txtCertificateNumber->text(), txtQuantity->text(),
                                                   unitsHeld(*portfolio, input.symbol));
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        // Copied before recording, so that nothing reads through `portfolio` once the model may
        // have changed.
        const QString portfolioName = portfolio->Name.trimmed();
        if (!record({&checked.record}))
            return;
        closeAndDisplay(portfolioName);
    });
}

} // namespace vd
