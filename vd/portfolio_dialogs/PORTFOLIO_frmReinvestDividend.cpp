#include "vd/portfolio_dialogs/PORTFOLIO_frmReinvestDividend.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/holding_event_checks.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmReinvestDividend";
}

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
    return guarded(kModule, "Invoke", [&]() -> PORTFOLIO_frmReinvestDividend* {
        if (!portfolioAtPosition(portfolios().CurrentPortfolio))
            return nullptr;
        auto* dialog = new PORTFOLIO_frmReinvestDividend(std::move(services));
        dialog->setDeleteOnUnload(true);
        dialog->lblSymbol->setText(trimBlanks(Symbol));
        dialog->centreOnScreen();
        dialog->Show();
        return dialog;
    });
}

void PORTFOLIO_frmReinvestDividend::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(portfolios().CurrentPortfolio);
        if (!portfolio)
            return;
        EventInput input;
        input.portfolio = static_cast<std::int16_t>(portfolios().CurrentPortfolio);
        input.symbol = lblSymbol->text();
        input.date = m_date;
        input.notes = txtNotes->text();
        const OleDate today = toOleDate(dateFromOle(currentDateTime()));
        CheckedTransaction checked = checkReinvestDividend(input, today, txtPrice->text(), txtQuantity->text());
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        const QString portfolioName = portfolio->Name.trimmed();
        m_services.addTransaction(checked.record);
        m_services.save();
        m_services.updateTransactionHistory();
        m_services.updateCashTotalLabels();
        m_services.display(portfolioName);
        Unload();
    });
}

} // namespace vd
