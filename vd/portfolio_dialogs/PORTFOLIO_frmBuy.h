// The buy dialog: the purchase of a typed security into a portfolio (a
// type-1 transaction), checked against the portfolio's cash, with an
// optional stop loss and target price written as alerts of the security.
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmBuy : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmBuy(TransactionServices services = TransactionServices::program());

    // Opens the dialog for the portfolio at `PortfolioNum` of PortfolioList
    // with `Symbol` (trimmed) in the symbol box and returns it; opens nothing
    // and returns null when there is no such portfolio. The dialog deletes
    // itself when it closes.
    static PORTFOLIO_frmBuy* Invoke(std::int32_t PortfolioNum, const QString& Symbol,
                                    TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;

protected:
    std::int32_t datePortfolio() const override { return m_portfolio; }

private:
    void fill(std::int32_t portfolio, const QString& symbol);

    std::int32_t m_portfolio = 0;
    QLineEdit* txtStopLoss;
    QLineEdit* txtTargetPrice;
};

} // namespace vd
