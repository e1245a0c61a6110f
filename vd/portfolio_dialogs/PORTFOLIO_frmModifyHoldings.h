// The holdings correction dialog: the current and prior holdings of the
// portfolio on display, each row linked to its holding by a hidden index;
// edit a holding, make it a prior holding or remove it with its
// transactions, open the information wizard, and overwrite the cash
// balance. Each confirmed change is saved at once. OK, Escape and Enter close.
#pragma once

#include "vd/portfolio_dialogs/SheetDialog.h"

#include <QString>

class QLineEdit;

namespace platform::grid {
class Grid;
}

namespace vd {

class PORTFOLIO_frmModifyHoldings : public SheetDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmModifyHoldings(ManagementServices services);

    // Opens the dialog for the portfolio on display; null when none is.
    static PORTFOLIO_frmModifyHoldings* Invoke(ManagementServices services = ManagementServices::program());
    // Refills both lists from the holdings.
    void POPULATE_Entries();

    void lstCurrentEntries_MouseDown();
    void lstPriorEntries_MouseDown();
    void lblEdit_Click();
    void lblDelete_Click();
    void lblModifyStockInfo_Click();
    void lblOK_Click();

    platform::grid::Grid& currentEntries() const { return *lstCurrentEntries; }
    platform::grid::Grid& priorEntries() const { return *lstPriorEntries; }

protected:
    void okAction() override { lblOK_Click(); }
    void cancelAction() override { lblOK_Click(); }

private:
    platform::grid::Grid* addEntriesGrid(const char* name, const QRect& area);
    // The active list's selected row, 0 when none.
    int selectedRow() const;
    // The holding index of the active list's selected row.
    std::int32_t selectedIndex() const;
    void editRow(platform::grid::Grid& grid);

    platform::grid::Grid* lstCurrentEntries = nullptr;
    platform::grid::Grid* lstPriorEntries = nullptr;
    platform::grid::Grid* m_active = nullptr;
    QLineEdit* txtCashHoldings = nullptr;
    QString m_cashShown;
};

} // namespace vd
