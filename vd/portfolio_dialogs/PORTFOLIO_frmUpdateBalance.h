// The balance update dialog: a new amount outstanding per unit of a partly
// paid security held in the portfolio on display, written into the
// security's information (created when missing) and recorded as a type-16
// transaction.
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmUpdateBalance : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmUpdateBalance(TransactionServices services = TransactionServices::program());

    // Opens the dialog for `Symbol`; null while no portfolio is on display.
    static PORTFOLIO_frmUpdateBalance* Invoke(const QString& Symbol,
                                              TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;

private:
    QLineEdit* txtNewBalance;
};

} // namespace vd
