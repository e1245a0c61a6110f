/*
 * Records a new balance for one security and writes the same figure into its information file.
 * Invoke shows the symbol and its information; lblOK_Click checks the entry, files the
 * transaction, then changes the information record and hands its writing to storeWithInformation,
 * which also saves the portfolios. A failed check or a refused filing leaves the dialog open
 * before the information file is touched.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmUpdateBalance.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/holding_event_checks.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmUpdateBalance";
}

PORTFOLIO_frmUpdateBalance::PORTFOLIO_frmUpdateBalance(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Update Balance"), std::move(services))
{
    addSymbolLabel();
    addDateRow();
    txtNewBalance = addTextBox("txtNewBalance", QStringLiteral("New balance"));
    addNotesRow();
    addInfoGrid();
    finishLayout();
}

PORTFOLIO_frmUpdateBalance* PORTFOLIO_frmUpdateBalance::Invoke(const QString& Symbol, TransactionServices services)
{
    return openDialog<PORTFOLIO_frmUpdateBalance>(kModule, portfolios().CurrentPortfolio, std::move(services),
                                                  [&](PORTFOLIO_frmUpdateBalance& dialog) {
                                                      // The label is set first because showInformation is
                                                      // given its trimmed text.
                                                      dialog.lblSymbol->setText(trimBlanks(Symbol));
                                                      dialog.showInformation(dialog.lblSymbol->text());
                                                  });
}

void PORTFOLIO_frmUpdateBalance::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(portfolios().CurrentPortfolio);
        if (!portfolio)
            return;
        const EventInput input = eventInput(trimBlanks(lblSymbol->text()));
        CheckedTransaction checked = checkBalanceUpdate(input, txtNewBalance->text());
        // The balance is written into the information file named by the symbol.
        if (checked.passed() && !transaction_fields::isUsableSymbol(input.symbol))
            checked.messages << QStringLiteral("[UPDATE BALANCE ERROR] Invalid symbol.");
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        // The portfolio's name is copied now, for closeAndDisplay after the portfolio has changed.
        const QString portfolioName = portfolio->Name.trimmed();
        const QString symbol = checked.record.Symbol.trimmed();
        // Filing alone does not save; the save is left to storeWithInformation.
        if (!file({&checked.record}))
            return;
        // The balance and its record are one action: the information file is
        // written first and put back when the portfolios' save is refused.
        CompanyInfoRecord info = modStockData::READ_Info(symbol);
        // Only this field changes, the rest is written back as read. The balance is kept in
        // ExercisePrice as a float, so 0.1 is stored as the nearest float.
        info.ExercisePrice = static_cast<float>(checked.record.Price);
        storeWithInformation(symbol, [&] { modStockData::Write_Info(symbol, info); });
        closeAndDisplay(portfolioName);
    });
}

} // namespace vd
