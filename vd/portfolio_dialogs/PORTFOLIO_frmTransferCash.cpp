/*
 * Moves an amount between two portfolios picked from two lists. fillLists loads both lists in the
 * order of PortfolioList, sideOf turns each chosen entry back into a portfolio's position, name,
 * inception date and cash, and checkTransfer produces the two records and the two new balances.
 * lblOK_Click files the records, sets the balances and then saves, so that one save holds all four
 * changes.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmTransferCash.h"

#include "platform/ui/skin_style.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/record_codec.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/cash_checks.h"

#include <QComboBox>
#include <QLineEdit>

namespace vd {

namespace {

constexpr char kModule[] = "PORTFOLIO_frmTransferCash";

QComboBox* portfolioList(const char* name, const QRect& row, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(row);
    list->setFont(platform::ui::skin::captionFont(9, false));
    return list;
}

// List entry p stands for the portfolio at position p + 1.
TransferSide sideOf(int entry)
{
    // A list without a choice has entry -1, which asks for position 0; portfolioAtPosition returns
    // null and the side goes back unfilled.
    TransferSide side;
    const PortfolioEntry* portfolio = portfolioAtPosition(entry + 1);
    if (!portfolio)
        return side;
    side.position = static_cast<std::int16_t>(entry + 1);
    side.storedName = portfolio->Name.text();
    side.inception = portfolio->InceptionDate;
    side.cash = portfolio->CashBalance;
    return side;
}

} // namespace

PORTFOLIO_frmTransferCash::PORTFOLIO_frmTransferCash(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Transfer Cash"), std::move(services))
{
    // The takeRow calls set the order of the rows, and finishLayout comes after the last of them
    // because it sizes the form by their number.
    cmb1 = portfolioList("cmb1", takeRow(QStringLiteral("From")), this);
    cmb2 = portfolioList("cmb2", takeRow(QStringLiteral("To")), this);
    txtAmount = addTextBox("txtAmount", QStringLiteral("Amount"));
    addDateRow();
    addNotesRow();
    finishLayout();
}

PORTFOLIO_frmTransferCash* PORTFOLIO_frmTransferCash::Invoke(TransactionServices services)
{
    return openDialog<PORTFOLIO_frmTransferCash>(kModule, portfolios().CurrentPortfolio, std::move(services),
                                                 [](PORTFOLIO_frmTransferCash& dialog) { dialog.fillLists(); });
}

void PORTFOLIO_frmTransferCash::fillLists()
{
    const PortfolioListType& list = portfolios().PortfolioList;
    // Position 0 is not a portfolio, so the loop starts at 1 and position i becomes entry i - 1:
    // portfolio 3 stands at entry 2.
    for (std::size_t i = 1; i < list.size(); ++i) {
        cmb1->addItem(list[i].Name.trimmed());
        cmb2->addItem(list[i].Name.trimmed());
        if (static_cast<std::int32_t>(i) == portfolios().CurrentPortfolio) {
            cmb1->setCurrentIndex(static_cast<int>(i) - 1);
            cmb2->setCurrentIndex(static_cast<int>(i) - 1);
        }
    }
}

void PORTFOLIO_frmTransferCash::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        TransferInput input;
        input.from = sideOf(cmb1->currentIndex());
        input.to = sideOf(cmb2->currentIndex());
        input.amount = txtAmount->text();
        input.date = m_date;
        input.notes = txtNotes->text();
        CheckedTransfer checked = checkTransfer(input);
        // A list without a choice names no portfolio: nothing outside PortfolioList is read.
        if (checked.passed() && (input.from.position == 0 || input.to.position == 0))
            checked.messages << QStringLiteral(
                "[CASH TRANSFER ERROR] Cash must be transfered between portfolio, not within the same portfolio.");
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        // Uses file() and not record(), which would save before the balances have moved.
        if (!file({&checked.out, &checked.in}))
            return;
        // The engine files cash transactions only; the balances move here.
        modPortfolio::setCashBalance(input.from.position, checked.fromBalance);
        modPortfolio::setCashBalance(input.to.position, checked.toBalance);
        m_services.save();
        // The labels and the history are refreshed only now, when the balances and records are
        // final.
        m_services.updateCashTotalLabels();
        m_services.updateTransactionHistory();
        Unload();
    });
}

} // namespace vd
