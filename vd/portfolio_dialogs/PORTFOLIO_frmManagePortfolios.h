// The portfolio management dialog: lists the portfolios of the current
// market (row n is portfolio n, never sorted) and adds, renames and deletes
// them; each change is saved at once. Its close brings the main window into
// the view that fits the portfolios left. OK, Escape and Enter close.
//
// One instance serves the program; its opening argument and whether the
// portfolio on display was deleted outlive its window.
#pragma once

#include "vd/portfolio_dialogs/SheetDialog.h"

#include <cstdint>

namespace platform::grid {
class Grid;
}

namespace vd {

class PORTFOLIO_frmManagePortfolios : public SheetDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmManagePortfolios(ManagementServices services);

    // Opens the dialog: `firstPortfolio` 0 from the menu, -1 from the view
    // switch while no portfolio exists.
    static PORTFOLIO_frmManagePortfolios& Invoke(std::int16_t firstPortfolio,
                                                 ManagementServices services = ManagementServices::program());
    // The program's instance, made on first use.
    static PORTFOLIO_frmManagePortfolios& instance();

    void List_Portfolios();

    void lblAdd_Click();
    void lblDelete_Click();
    void lblRename_Click();
    void lblOK_Click();
    void lstPortfolios_KeyUp(int keyCode);

    platform::grid::Grid& portfolioList() const { return *lstPortfolios; }
    std::int16_t firstPortfolio() const { return m_firstPortfolio; }
    std::int16_t currentPortfolioDeleted() const { return m_currentPortfolioDeleted; }

protected:
    void okAction() override { lblOK_Click(); }
    void cancelAction() override { lblOK_Click(); }
    void Form_Unload(bool& cancel) override;

private:
    // Shows the name `name` stored for the portfolio at `row`: listed and,
    // when it is on display, in the portfolio window.
    void showName(int row, const QString& name);

    platform::grid::Grid* lstPortfolios = nullptr;
    std::int16_t m_firstPortfolio = 0;
    std::int16_t m_currentPortfolioDeleted = 0;
};

} // namespace vd
