#include "vd/portfolio_dialogs/PORTFOLIO_frmBuy.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modMain.h"
#include "vd/core/record_codec.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio_dialogs/trade_checks.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"

#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmBuy";
}

PORTFOLIO_frmBuy::PORTFOLIO_frmBuy(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Buy"), std::move(services))
{
    addSymbolBox();
    addDateRow();
    addPriceRow(QStringLiteral("Price"));
    txtQuantity = addTextBox("txtQuantity", QStringLiteral("Quantity"));
    txtStampDuty = addCostRows();
    txtStopLoss = addTextBox("txtStopLoss", QStringLiteral("Stop loss"));
    txtTargetPrice = addTextBox("txtTargetPrice", QStringLiteral("Target price"));
    txtCertificateNumber = addClosingRows();
}

PORTFOLIO_frmBuy* PORTFOLIO_frmBuy::Invoke(std::int32_t PortfolioNum, const QString& Symbol,
                                           TransactionServices services)
{
    return openDialog<PORTFOLIO_frmBuy>(kModule, PortfolioNum, std::move(services),
                                        [&](PORTFOLIO_frmBuy& dialog) { dialog.fill(PortfolioNum, Symbol); });
}

void PORTFOLIO_frmBuy::fill(std::int32_t portfolio, const QString& symbol)
{
    m_portfolio = portfolio;
    txtSymbol->setText(trimBlanks(symbol)); // the change handler upper-cases it and fills the grid
    showFeeDefaults();
    txtStampDuty->setText(QStringLiteral("0"));
    txtQuantity->setText(QStringLiteral("0"));
    txtPrice->setText(lastCloseText(txtSymbol->text())); // the symbol as the box shows it
}

void PORTFOLIO_frmBuy::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(m_portfolio);
        if (!portfolio)
            return;
        BuyInput input;
        static_cast<TradeInput&>(input) = tradeInput(m_portfolio, trimBlanks(txtSymbol->text()));
        input.symbolKnown = transaction_fields::isUsableSymbol(input.symbol) && modMain::InfoExists(input.symbol);
        input.stopLoss = txtStopLoss->text();
        input.targetPrice = txtTargetPrice->text();
        input.cash = currencyToDouble(portfolio->CashBalance);
        const QString portfolioName = portfolio->Name.trimmed();

        CheckedTransaction checked = checkBuy(input);
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        if (!file({&checked.record}))
            return;
        const QString symbol = checked.record.Symbol.trimmed();
        CompanyInfoRecord info = modStockData::READ_Info(symbol);
        storePendingAlerts(info, input.stopLoss, input.targetPrice);
        // The purchase, its alerts and the alert check of its symbol are one
        // action: the information file is written first and put back when
        // the alert check or the portfolios' save is refused, which also
        // puts the purchase back out of memory; the dialog then stays open,
        // and OK buys once when pressed again.
        storeWithInformation(symbol, [&] {
            modStockData::Write_Info(symbol, info);
            callHook(windowHooks().checkAlerts, symbol);
        });
        takeBackFeeDefaults();
        closeAndDisplay(portfolioName);
        CD_frmExceptionHandler::EXCEPTION_Display();
    });
}

} // namespace vd
