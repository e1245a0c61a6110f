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
    txtCertificateNumber = addTextBox("txtCertificateNumber", QStringLiteral("Certificate no."));
    addNotesRow();
    addInfoGrid();
    finishLayout();
}

PORTFOLIO_frmAddIssue* PORTFOLIO_frmAddIssue::Invoke(TransactionServices services)
{
    return guarded(kModule, "Invoke", [&]() -> PORTFOLIO_frmAddIssue* {
        if (!portfolioAtPosition(portfolios().CurrentPortfolio))
            return nullptr;
        auto* dialog = new PORTFOLIO_frmAddIssue(std::move(services));
        dialog->setDeleteOnUnload(true);
        dialog->centreOnScreen();
        dialog->Show();
        return dialog;
    });
}

void PORTFOLIO_frmAddIssue::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(portfolios().CurrentPortfolio);
        if (!portfolio)
            return;
        EventInput input;
        input.portfolio = static_cast<std::int16_t>(portfolios().CurrentPortfolio);
        input.symbol = trimBlanks(txtSymbol->text());
        input.date = m_date;
        input.notes = txtNotes->text();
        const bool known = transaction_fields::isUsableSymbol(input.symbol) && modMain::InfoExists(input.symbol);
        CheckedTransaction checked = checkAddIssue(input, known, txtCertificateNumber->text(), txtQuantity->text(),
                                                   unitsHeld(*portfolio, input.symbol));
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        const QString portfolioName = portfolio->Name.trimmed();
        m_services.addTransaction(checked.record);
        m_services.save();
        Unload();
        m_services.display(portfolioName);
    });
}

} // namespace vd
