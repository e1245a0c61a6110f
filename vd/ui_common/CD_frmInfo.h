// The quick information window: everything stored about one symbol (name,
// type, sector, terms, fundamentals) in a list, with buttons for the stock
// information wizard, help and OK. Opened from the market and holdings grids
// and the symbol box; while it is open it is the only enabled form.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QString>

#include <functional>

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

    // Draws the information of a symbol into the window's one-column list;
    // the caller, which knows where the information is stored, hands it over.
    using ListFiller = std::function<void(const QString& symbol, platform::grid::Grid& list)>;

    // Opens a window showing the information of `Symbol` (blanks around it
    // ignored), drawn by `fillList`, and returns at once. The window deletes
    // itself when it closes.
    static CD_frmInfo* Invoke(const QString& Symbol, const ListFiller& fillList);

    // The symbol shown.
    QString symbol() const { return m_symbol; }

protected:
    void cancelAction() override { lblOK_Click(); }
    void okAction() override { lblOK_Click(); }

private:
    void display(const QString& symbol, const ListFiller& fillList);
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
