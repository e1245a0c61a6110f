// The instalment and contribution dialog: an interim payment per unit on a
// partly paid security held in the portfolio on display, an instalment
// (type 12) or, with the contribution flag, a contribution (type 14). After
// recording it offers to lower the amount outstanding that the security's
// information keeps by the amount paid.
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmInstalment : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmInstalment(TransactionServices services = TransactionServices::program());

    // Opens the dialog for `Symbol` in the variant `Contribution` chooses;
    // null while no portfolio is on display.
    static PORTFOLIO_frmInstalment* Invoke(const QString& Symbol, bool Contribution,
                                           TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;

private:
    bool m_contribution = false;
    QLineEdit* txtInstalment;
    QLabel* picContribution;
};

// The contribution wording laid over a partly paid dialog's own picture, and where it lies.
QLabel* contributionPicture(QWidget& dialog, const QRect& area);
QRect contributionArea();

} // namespace vd
