// The holding edit dialog: the quantity and average purchase price of one
// holding of the portfolio on display, both checked and both or neither
// written. Closing hands the input back to the holdings correction dialog.
#pragma once

#include "vd/portfolio_dialogs/SheetDialog.h"

#include <cstdint>

class QLabel;
class QLineEdit;

namespace platform::grid {
class Grid;
}

namespace vd {

class PORTFOLIO_frmModifyHoldings;

class PORTFOLIO_frmModifyHoldingsInput : public SheetDialog {
    Q_OBJECT
public:
    PORTFOLIO_frmModifyHoldingsInput(PORTFOLIO_frmModifyHoldings& holdings, ManagementServices services);

    // Opens the dialog over `holdings` for holding `entryNum` (its index as text).
    static PORTFOLIO_frmModifyHoldingsInput* Invoke(PORTFOLIO_frmModifyHoldings& holdings, const QString& symbol,
                                                    std::int32_t quantity, double avgPrice, const QString& entryNum,
                                                    ManagementServices services = ManagementServices::program());

    void lblOK_Click();
    void lblExit_Click();
    void lblInvokeStockinfoWizard_Click();

protected:
    void okAction() override { lblOK_Click(); }
    void cancelAction() override { lblExit_Click(); }

private:
    PORTFOLIO_frmModifyHoldings& m_holdings;
    std::int32_t m_entryNum = 0;
    QLabel* lblSymbol = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtAvgPrice = nullptr;
    platform::grid::Grid* lstInfo = nullptr;
};

} // namespace vd
