/*
 * Turns a typed cash dividend into one stored transaction of the portfolio on display. Opening the
 * dialog fills in the symbol and offers a franking percent that the user may overtype. On OK the
 * boxes go as plain text to checkCashDividend, and only a result that passed is recorded. The
 * history and cash labels are refreshed after that and the dialog unloads last, so a refused entry
 * never reaches those steps.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmCashDividend.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/holding_event_checks.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmCashDividend";
}

PORTFOLIO_frmCashDividend::PORTFOLIO_frmCashDividend(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Cash Dividend"), std::move(services))
{
    addSymbolLabel();
    addDateRow();
    txtAmount = addTextBox("txtAmount", QStringLiteral("Amount"));
    txtFrankingPercent = addTextBox("txtFrankingPercent", QStringLiteral("Franking %"));
    addNotesRow();
    finishLayout();
}

PORTFOLIO_frmCashDividend* PORTFOLIO_frmCashDividend::Invoke(const QString& Symbol, TransactionServices services)
{
    return openDialog<PORTFOLIO_frmCashDividend>(kModule, portfolios().CurrentPortfolio, std::move(services),
                                                 [&](PORTFOLIO_frmCashDividend& dialog) { dialog.fill(Symbol); });
}

void PORTFOLIO_frmCashDividend::fill(const QString& symbol)
{
    lblSymbol->setText(trimBlanks(symbol));
    // Stays 0 for a symbol that is not usable, for which no information is read. A stored fraction
    // of 0.5 is offered as 50.
    float franking = 0;
    if (transaction_fields::isUsableSymbol(lblSymbol->text()))
        franking = modStockData::READ_Info(lblSymbol->text()).FrankedPercent;
    // The information keeps a fraction; the dialog shows a percent, as a 4-byte float.
    txtFrankingPercent->setText(RegionalSettings::current().formatGeneral(double(franking * 100.0f), 7));
}

void PORTFOLIO_frmCashDividend::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        // The position is resolved at OK, not kept from Invoke; without a portfolio there, the
        // click does nothing.
        if (!portfolioAtPosition(portfolios().CurrentPortfolio))
            return;
        CheckedTransaction checked =
            checkCashDividend(eventInput(lblSymbol->text()), today(), txtAmount->text(), txtFrankingPercent->text());
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        // The refreshes below run only for a recorded dividend.
        if (!record({&checked.record}))
            return;
        m_services.updateTransactionHistory();
        m_services.updateCashTotalLabels();
        Unload();
    });
}

} // namespace vd
