// The final instalment and contribution dialog: the last payment on a partly
// paid security held in the portfolio on display (type 13, or 15 for a
// contribution share) on all units held, followed in the same OK by the buy
// (type 1) of as many units of the underlying, at a price that carries the
// cost already paid over to the new holding.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmInstalmentFinal : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmInstalmentFinal(TransactionServices services = TransactionServices::program());

    // Opens the dialog for `Symbol` in the variant `Contribution` chooses;
    // null while no portfolio is on display.
    static PORTFOLIO_frmInstalmentFinal* Invoke(const QString& Symbol, bool Contribution,
                                                TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;
    // Reads the information again and shows the amount outstanding.
    void lblPriceLookup_Click() override;

private:
    static CompanyInfoRecord readInfo(const QString& symbol);
    void showOutstanding();

    bool m_contribution = false;
    CompanyInfoRecord m_info;
    QLabel* lblInstalment;
    QLabel* picContribution;
};

} // namespace vd
