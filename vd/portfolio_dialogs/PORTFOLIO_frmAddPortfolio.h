// The add portfolio dialog: name, initial cash, inception date and notes of
// a new portfolio, checked in that order; the portfolio is appended, saved
// and listed in the management dialog, and the one on display stays.
// Escape quits; Enter does nothing.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/portfolio_dialogs/SheetDialog.h"

#include <optional>

class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class PORTFOLIO_frmManagePortfolios;

class PORTFOLIO_frmAddPortfolio : public SheetDialog {
    Q_OBJECT
public:
    PORTFOLIO_frmAddPortfolio(PORTFOLIO_frmManagePortfolios& manager, ManagementServices services);

    // Shows the dialog over `manager`.
    static PORTFOLIO_frmAddPortfolio* open(PORTFOLIO_frmManagePortfolios& manager, ManagementServices services);

    void txtPortfolioName_Change();
    void lblDate_Click();
    void lblAdd_Click();
    void lblQuit_Click();

protected:
    void cancelAction() override { lblQuit_Click(); }

private:
    PORTFOLIO_frmManagePortfolios& m_manager;
    std::optional<OleDate> m_date;
    QLineEdit* txtPortfolioName = nullptr;
    QLineEdit* txtInitialCashBalance = nullptr;
    QLineEdit* txtNotes = nullptr;
    platform::ui::ClickableLabel* lblDate = nullptr;
};

} // namespace vd
