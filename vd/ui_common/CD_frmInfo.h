// The quick information window: everything stored about one symbol (name,
// type, sector, terms, fundamentals) in a list, with buttons for the stock
// information wizard, help and OK. Opened from the market and holdings grids
// and the symbol box; while it is open it is the only enabled form.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QString>

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmInfo : public DialogForm {
    Q_OBJECT
public:
    CD_frmInfo();

    // Opens a window showing the information of `Symbol` (blanks around it
    // ignored) and returns at once. The window deletes itself when it closes.
    static CD_frmInfo* Invoke(const QString& Symbol);

    // The symbol shown.
    QString symbol() const { return m_symbol; }

protected:
    void cancelAction() override { lblOK_Click(); }
    void okAction() override { lblOK_Click(); }

private:
    void display(const QString& symbol);
    void lblOK_Click();
    void lblHelp_Click();
    void lblStockInfoWiz_Click();

    platform::grid::Grid* lstInfo;
    platform::ui::ClickableLabel* lblStockInfoWiz;
    platform::ui::ClickableLabel* lblHelp;
    platform::ui::ClickableLabel* lblOK;
    QString m_symbol;
};

} // namespace vd
