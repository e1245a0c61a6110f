// The filter designer: builds the screening conditions of the filter list
// (an indicator, an operator and a number or a second indicator, each
// indicator with the options its own dialog gives), keeps them as named
// filter sets and applies them to the watch list open in the market view.
// While it is loaded every other form is disabled. It keeps no state of its
// own: the conditions, the current set and the open watch list live in the
// market watch and survive it.
#pragma once

#include "vd/ui_common/dialog_form.h"

class QComboBox;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class MARKET_frmFilterDesigner : public DialogForm {
    Q_OBJECT
public:
    MARKET_frmFilterDesigner();

    // The program's designer, made on first use.
    static MARKET_frmFilterDesigner& instance();

protected:
    void Form_Load() override;
    void cancelAction() override { Unload(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmbIndicatorTwo_KeyUp(int keyCode);
    void lblAdd_Click();
    void lblClear_Click();
    void lstFilters_KeyUp(int keyCode);
    void lblClearAll_Click();
    void lblApply_Click();
    void lstSavedFilters_DblClick(int row, int column);
    void lblLoadFilterSet_Click();
    void lblSave_Click();
    void lblRename_Click();
    void lblDelete_Click();
    void lstSavedFilters_KeyUp(int keyCode);
    void lblHelp_Click();

    // The second operand for condition texts; false when the user cancelled an options dialog.
    bool operandOf(const QString& shortName, QString& operand);
    QString selectedSetName() const;
    void connectButton(platform::ui::ClickableLabel*& label, const char* name, const QRect& area,
                       const QString& toolTip, void (MARKET_frmFilterDesigner::*handler)());

    QComboBox* cmbIndicator;
    QComboBox* cmbOperator;
    QComboBox* cmbIndicatorTwo;
    platform::grid::Grid* lstFilters;
    platform::grid::Grid* lstSavedFilters;
    platform::ui::ClickableLabel* lblAdd = nullptr;
    platform::ui::ClickableLabel* lblClear = nullptr;
    platform::ui::ClickableLabel* lblClearAll = nullptr;
    platform::ui::ClickableLabel* lblApply = nullptr;
    platform::ui::ClickableLabel* lblLoadFilterSet = nullptr;
    platform::ui::ClickableLabel* lblSave = nullptr;
    platform::ui::ClickableLabel* lblRename = nullptr;
    platform::ui::ClickableLabel* lblDelete = nullptr;
    platform::ui::ClickableLabel* lblHelp = nullptr;
};

} // namespace vd
