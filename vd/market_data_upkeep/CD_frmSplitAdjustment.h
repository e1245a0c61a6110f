// The split adjustment dialog: divides a symbol's stored prices and changes
// over a range of dates by a ratio typed as two numbers, left and right,
// for a share split or consolidation. It opens on the whole stored history
// (From and To are the first and last stored dates); the information
// manager opens it for a symbol with a price file and is the active dialog
// again when it closes. An adjustment is final: running it again divides
// the prices again.
//
// The arithmetic is split_adjustment.h; the dialog reads its boxes, shows
// the messages, and reads and writes the price file.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/ui_common/dialog_form.h"

#include <QString>

class QLabel;
class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmSplitAdjustment : public DialogForm {
    Q_OBJECT
public:
    CD_frmSplitAdjustment();

    // Opens the dialog for `sSymbol` (blanks around it ignored) and returns
    // it; when the symbol's price file has no readable first or last record,
    // says so and returns null (the dialog does not open). The dialog
    // deletes itself when it closes.
    static CD_frmSplitAdjustment* Invoke(const QString& sSymbol);

protected:
    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;
    void cancelAction() override { lblCancel_Click(); }
    void okAction() override { lblOK_Click(); }

private:
    // The opening; false when the price file could not be read.
    bool open(const QString& symbol);
    void showDate(QLabel& label, OleDate date);
    // The "could not read" notice, then the dialog closes.
    void refuseUnreadableFile(const QString& whichRecord);

    void lblFrom_Click();
    void lblTo_Click();
    void lblOK_Click();
    void lblCancel_Click();
    void lblHelp_Click();

    QString m_symbol;
    OleDate m_firstStored = 0;
    OleDate m_lastStored = 0;
    OleDate m_from = 0;
    OleDate m_to = 0;

    QLabel* lblSymbol;
    platform::ui::ClickableLabel* lblFrom;
    platform::ui::ClickableLabel* lblTo;
    QLineEdit* txtRatioLeft;
    QLineEdit* txtRatioRight;
    platform::ui::ClickableLabel* lblOK;
    platform::ui::ClickableLabel* lblCancel;
    platform::ui::ClickableLabel* lblHelp;
};

} // namespace vd
