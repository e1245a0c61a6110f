// The watch-list manager: lists the saved watch lists of the current market
// by the names the user knows, and creates, renames, edits and removes them.
// Every change is made on disk at once and the list is rebuilt from the
// folder; OK, Escape and Enter only close the window. While it is open it is
// the only enabled window, except while the editor it opened is open.
#pragma once

#include "vd/ui_common/dialog_form.h"

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class MARKET_frmManageWatchLists : public DialogForm {
    Q_OBJECT
public:
    MARKET_frmManageWatchLists();

    // The program's one manager, made on first use.
    static MARKET_frmManageWatchLists& instance();

protected:
    void Form_Load() override;
    void cancelAction() override { lblOK_Click(); }
    void okAction() override { lblOK_Click(); }

private:
    void UPDATE_WatchLists();
    // The shown name of the selected row; empty when no row is selected.
    QString selectedList() const;
    QString listFile(const QString& fileNameForm) const;
    void lstSavedLists_KeyUp(int keyCode, int shift);
    void lblAdd_Click();
    void lblRename_Click();
    void lblEditList_Click();
    void lblRemove_Click();
    void lblOK_Click();
    void lblHelp_Click();

    platform::grid::Grid* lstSavedLists;
    platform::ui::ClickableLabel* lblAdd;
    platform::ui::ClickableLabel* lblRename;
    platform::ui::ClickableLabel* lblEditList;
    platform::ui::ClickableLabel* lblRemove;
    platform::ui::ClickableLabel* lblOK;
    platform::ui::ClickableLabel* lblHelp;
};

} // namespace vd
