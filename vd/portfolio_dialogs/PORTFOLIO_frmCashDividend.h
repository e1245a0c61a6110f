// The cash dividend dialog: a dividend paid in cash on a holding of the
// portfolio on display (a type-7 transaction) with its franking percent,
// offered from the security's information (a fraction there, a percent here).
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmCashDividend : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmCashDividend(TransactionServices services = TransactionServices::program());

    // Opens the dialog for `Symbol`; null while no portfolio is on display.
    static PORTFOLIO_frmCashDividend* Invoke(const QString& Symbol,
                                             TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;

private:
    void fill(const QString& symbol);

    QLineEdit* txtAmount;
    QLineEdit* txtFrankingPercent;
};

} // namespace vd
