// The dividend reinvestment dialog: units of a holding of the portfolio on
// display received at a price instead of a dividend (a type-8 transaction),
// without any movement of cash.
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmReinvestDividend : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmReinvestDividend(TransactionServices services = TransactionServices::program());

    // Opens the dialog for `Symbol`; null while no portfolio is on display.
    static PORTFOLIO_frmReinvestDividend* Invoke(const QString& Symbol,
                                                 TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;

};

} // namespace vd
