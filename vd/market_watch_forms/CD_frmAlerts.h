// The alerts dialog: the alert conditions of one symbol, one row each, the
// conditions that hold for the latest data in red. It works on its own copy
// of the symbol's information record and never writes it; its Edit button
// opens the stock information wizard at the alerts section. While it is
// open it is the only enabled form.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/ui_common/dialog_form.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmAlerts : public DialogForm {
    Q_OBJECT
public:
    // What the dialog uses of other subsystems.
    struct Services {
        // modAlerts.ALERTS_CheckSingle.
        std::function<std::int16_t(const QString& symbol, const QString& operand1, std::int16_t filterOperator,
                                   const QString& operand2)>
            checkSingle;

        static Services program();
    };

    explicit CD_frmAlerts(Services services = Services::program());

    // Reads the symbol's record, marks which conditions hold (see
    // markTriggered), fills and shows the dialog, and returns at once. The
    // dialog deletes itself when it closes.
    static CD_frmAlerts* Invoke(const QString& sSymbol, Services services = Services::program());

    // The re-evaluation rule on the dialog's copy: with alerts active 0
    // every Triggered flag becomes 0 and nothing is evaluated; with alerts
    // active set and the second flag -1 the stored flags stay; otherwise
    // every slot in use gets what `evaluate` says of its condition now (-1
    // holds, 0 not), without stopping at the first.
    static void markTriggered(CompanyInfoRecord& record,
                              const std::function<std::int16_t(const AlertCondition&)>& evaluate);

    // The grid's height in twips for `rows` rows of `rowHeight` pixels:
    // never lower than four rows.
    static int gridHeightTwips(int rows, int rowHeight);

    // Fills the grid from the copy and sizes the grid and the dialog.
    void DISPLAY_Alerts();

    const CompanyInfoRecord& record() const { return m_record; }
    platform::grid::Grid& lstAlerts() const { return *m_lstAlerts; }
    QWidget& picBase() const;

    void lblOK_Click();
    void lblEdit_Click();
    void lblHelp_Click();

protected:
    void Form_Load() override;
    void cancelAction() override { lblOK_Click(); }
    void okAction() override { lblOK_Click(); }

private:
    void picBase_MouseDown(int button, int shift, int x, int y);

    Services m_services;
    CompanyInfoRecord m_record;
    platform::grid::Grid* m_lstAlerts;
    platform::ui::ClickableLabel* m_base;
    platform::ui::ClickableLabel* lblEdit;
    platform::ui::ClickableLabel* lblHelp;
    platform::ui::ClickableLabel* lblOK;
};

} // namespace vd
