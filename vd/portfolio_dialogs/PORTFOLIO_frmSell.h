// The sell dialog: the sale of units of a holding of the portfolio on
// display (a type-2 transaction), never more units than the holding has.
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmSell : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmSell(TransactionServices services = TransactionServices::program());

    // Opens the dialog for `Symbol` of the portfolio on display, offering the
    // quantity of the holding selected in the portfolio window; opens nothing
    // and returns null while no portfolio is on display.
    static PORTFOLIO_frmSell* Invoke(const QString& Symbol,
                                     TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;

private:
    void fill(const QString& symbol);
};

} // namespace vd
