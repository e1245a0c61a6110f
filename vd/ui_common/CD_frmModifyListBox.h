// The column chooser: lists the hidden columns of a grid on the left and its
// shown columns on the right, by key; the user moves columns between the two
// and applies, which shows and hides the grid's columns and changes nothing
// else of it. Opened by the market and portfolio views for their large grids.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QPointer>

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmModifyListBox : public DialogForm {
    Q_OBJECT
public:
    CD_frmModifyListBox();

    // The program's one column chooser, made on first use.
    static CD_frmModifyListBox& instance();

    // Keeps `ListView`, fills the lists from it and shows the dialog; returns at once.
    void Invoke(platform::grid::Grid& ListView);
    // Fills both lists from the grid: hidden columns left, shown right.
    void POPULATE_Columns();
    // Sorts both lists by key, capitals before small letters.
    void SORT_Columns();

    platform::grid::Grid& lstLeft() const { return *m_left; }
    platform::grid::Grid& lstRight() const { return *m_right; }

    // Button and list handlers.
    void lstLeftToRight_Click();
    void lstRightToLeft_Click();
    void lstLeft_DblClick();
    void lstRight_DblClick();
    void lblApply_Click();
    void lblCancel_Click();
    void lblRevertToPrevious_Click();
    void lblHelp_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;
    void cancelAction() override { lblCancel_Click(); }
    void okAction() override { lblApply_Click(); }

private:
    // Moves the selected row of `source` to `target`.
    void moveSelected(platform::grid::Grid& source, platform::grid::Grid& target);
    platform::ui::ClickableLabel* addButton(const QString& name, const QString& caption, bool primary,
                                            const QString& toolTip, QPoint at);

    platform::grid::Grid* m_left = nullptr;
    platform::grid::Grid* m_right = nullptr;
    QPointer<platform::grid::Grid> m_target;
};

} // namespace vd
