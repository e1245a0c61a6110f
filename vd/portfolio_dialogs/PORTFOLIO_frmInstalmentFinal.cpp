/*
 * Settles the last payment on a partly paid security and moves the holding into its underlying in
 * one step. The amount comes from the security's information and is only displayed, so the user
 * enters no price. OK reads that information again, has checkFinalPayment work out the payment and
 * the buy together, and records both in a single call. The cached information serves the label
 * alone; the transactions do not depend on it.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmInstalmentFinal.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmInstalment.h"
#include "vd/portfolio_dialogs/holding_event_checks.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmInstalmentFinal";
}

PORTFOLIO_frmInstalmentFinal::PORTFOLIO_frmInstalmentFinal(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Final Instalment"), std::move(services))
{
    addSymbolLabel();
    // Uses the instalment dialog's label and position, so both dialogs mark a contribution in the
    // same place.
    picContribution = contributionPicture(*this, contributionArea());
    lblInstalment = addValueLabel("lblInstalment", QStringLiteral("Outstanding"), true);
    addDateRow();
    addNotesRow();
    addInfoGrid();
    finishLayout();
}

PORTFOLIO_frmInstalmentFinal* PORTFOLIO_frmInstalmentFinal::Invoke(const QString& Symbol, bool Contribution,
                                                                   TransactionServices services)
{
    return openDialog<PORTFOLIO_frmInstalmentFinal>(kModule, portfolios().CurrentPortfolio, std::move(services),
                                                    [&](PORTFOLIO_frmInstalmentFinal& dialog) {
                                                        dialog.lblSymbol->setText(trimBlanks(Symbol));
                                                        dialog.m_contribution = Contribution;
                                                        dialog.picContribution->setVisible(Contribution);
                                                        // Must come before showOutstanding, which formats
                                                        // the cached record and reads no file itself.
                                                        dialog.m_info = readInfo(dialog.lblSymbol->text());
                                                        dialog.showOutstanding();
                                                        dialog.showInformation(dialog.lblSymbol->text());
                                                    });
}

CompanyInfoRecord PORTFOLIO_frmInstalmentFinal::readInfo(const QString& symbol)
{
    if (transaction_fields::isUsableSymbol(symbol))
        return modStockData::READ_Info(symbol);
    return CompanyInfoRecord{}; // a text that may not name a file has no information
}

// Shows the cached exercise price, which for a partly paid security is the amount still to be paid
// per unit.
void PORTFOLIO_frmInstalmentFinal::showOutstanding()
{
    lblInstalment->setText(UTIL_modString::RETURN_3Decimal(m_info.ExercisePrice).Text);
}

void PORTFOLIO_frmInstalmentFinal::lblPriceLookup_Click()
{
    guarded(kModule, "lblPriceLookup_Click", [&] {
        // Read again by the dialog's symbol: the symbol field of a file
        // written elsewhere may be blank or name another symbol.
        m_info = readInfo(lblSymbol->text());
        showOutstanding();
    });
}

void PORTFOLIO_frmInstalmentFinal::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(portfolios().CurrentPortfolio);
        if (!portfolio)
            return;
        const EventInput input = eventInput(lblSymbol->text());
        // Information edited in the wizard meanwhile counts, even when the label was not refreshed.
        const CompanyInfoRecord info = readInfo(input.symbol);
        // Null when the portfolio does not hold the symbol. The check then gets a blank holding
        // instead, so it needs no null case and can report the problem as a message.
        const HoldingEntry* held = holdingOf(*portfolio, input.symbol);
        // A copy, so the check works on the holding as it was before either transaction is
        // applied.
        const HoldingEntry holding = held ? *held : HoldingEntry{};
        CheckedFinalPayment checked = checkFinalPayment(input, m_contribution, holding, info);
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        const QString portfolioName = portfolio->Name.trimmed();
        // The payment goes first and the buy second, in one call, so that neither is handed over
        // without the other. Both were computed beforehand, so the buy's price does not depend on
        // what the payment leaves of the holding.
        if (!record({&checked.payment, &checked.buy}))
            return;
        closeAndDisplay(portfolioName);
    });
}

} // namespace vd
