// The cash transfer dialog: an amount of cash moved from one portfolio to
// another, recorded on both sides (type 6 in the paying portfolio, type 5 in
// the receiving one, each naming the other). It moves both balances itself,
// since the engine only files cash transactions; Enter does nothing.
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

class QComboBox;

namespace vd {

class PORTFOLIO_frmTransferCash : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmTransferCash(TransactionServices services = TransactionServices::program());

    // Opens the dialog with both lists on the portfolio on display; null
    // while no portfolio is on display.
    static PORTFOLIO_frmTransferCash* Invoke(TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;

private:
    void fillLists();

    QComboBox* cmb1;
    QComboBox* cmb2;
    QLineEdit* txtAmount;
};

} // namespace vd
