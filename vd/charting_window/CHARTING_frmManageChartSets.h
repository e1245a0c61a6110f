// The chart-set manager: lists the chart sets of the current market by the
// names the user typed, and renames and deletes them. Every change is made
// on disk at once; OK, Escape and Enter close the window. While it is open
// it is the only enabled window.
#pragma once

#include "vd/ui_common/dialog_form.h"

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CHARTING_frmManageChartSets : public DialogForm {
    Q_OBJECT
public:
    CHARTING_frmManageChartSets();

    // The program's one manager, made on first use.
    static CHARTING_frmManageChartSets& instance();

    platform::grid::Grid& savedCharts() const { return *lstSavedCharts; }
    void lblRename_Click();
    void lblDelete_Click();
    void lblOK_Click();
    void lblHelp_Click();
    void lstSavedCharts_KeyUp(int keyCode);

protected:
    void Form_Load() override;
    void cancelAction() override { lblOK_Click(); }
    void okAction() override { lblOK_Click(); }

private:
    void LIST_SavedCharts();

    platform::grid::Grid* lstSavedCharts;
    platform::ui::ClickableLabel* lblRename;
    platform::ui::ClickableLabel* lblDelete;
    platform::ui::ClickableLabel* lblHelp;
    platform::ui::ClickableLabel* lblOK;
};

} // namespace vd
