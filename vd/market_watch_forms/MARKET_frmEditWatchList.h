// The watch-list editor: shows the symbols of one saved watch list, adds a
// typed or looked-up symbol, removes the selected one, and saves the list
// back to its file (OK) or closes without saving (the close bar, Escape).
// Opened from the watch-list manager, it is the only enabled window while it
// is open and hands that back to the manager when it closes. Every opening
// is a fresh window; edits live in its grid until OK.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QString>

class QLineEdit;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class MARKET_frmEditWatchList : public DialogForm {
    Q_OBJECT
public:
    MARKET_frmEditWatchList();

    // Opens a new editor on the list shown as `sWatchList` and returns it at
    // once; the window deletes itself when it closes.
    static MARKET_frmEditWatchList* Edit_WatchList(const QString& sWatchList);

    // The name the list is saved under: its file-name form.
    QString listName() const { return m_listName; }

protected:
    void cancelAction() override { lblExit_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(const QString& name);
    void txtSymbol_Change();
    void lstEquities_KeyUp(int keyCode, int shift);
    void lblAdd_Click();
    void lblDelete_Click();
    void lblSearch_Click();
    void lblOK_Click();
    void lblExit_Click();
    void lblHelp_Click();

    QLineEdit* txtSymbol;
    platform::grid::Grid* lstEquities;
    platform::ui::ClickableLabel* lblAdd;
    platform::ui::ClickableLabel* lblDelete;
    platform::ui::ClickableLabel* lblSearch;
    platform::ui::ClickableLabel* lblOK;
    platform::ui::ClickableLabel* lblExit;
    platform::ui::ClickableLabel* lblHelp;
    QString m_listName;
};

} // namespace vd
