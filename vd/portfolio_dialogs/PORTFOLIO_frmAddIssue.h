// The add issue dialog: units of a typed share or derivative that came into
// the portfolio on display without payment (a type-10 transaction at price 0).
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmAddIssue : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmAddIssue(TransactionServices services = TransactionServices::program());

    // Opens the dialog with every box empty; null while no portfolio is on display.
    static PORTFOLIO_frmAddIssue* Invoke(TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;

};

} // namespace vd
