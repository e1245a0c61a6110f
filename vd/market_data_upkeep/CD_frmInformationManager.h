// The information manager: a tool window listing every symbol of the current
// market that has a price file or an information file, with a mark for each,
// sorted by symbol without regard to case. The user finds a symbol by typing
// its first letters, adds one through the stock information wizard, opens
// the wizard for a listed one, removes its price data or its information,
// renames it or adjusts its prices for a split. While it is open it is the
// only enabled form; the dialogs it opens hand that back to it.
//
// The list is built from the folders (stored_symbols.h) when the window
// opens and after each rename and each finished wizard; after a removal the
// row is patched, its two mark icons being the record of what is stored.
#pragma once

#include "vd/ui_common/dialog_form.h"

class QLineEdit;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmInformationManager : public DialogForm {
    Q_OBJECT
public:
    // The grid's columns: price data mark, information mark, symbol.
    static constexpr int kDataColumn = 1;
    static constexpr int kInfoColumn = 2;
    static constexpr int kSymbolColumn = 3;

    CD_frmInformationManager();

    // The program's one information manager, made on first use.
    static CD_frmInformationManager& instance();

    // Rebuilds the list from the names in the current market's price and
    // information folders, showing the busy window meanwhile.
    Q_INVOKABLE void POPULATE_Symbols();

protected:
    void Form_Load() override;
    void Form_KeyUp(int keyCode, int shift) override;
    void cancelAction() override { lblOK_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid();
    void fillGrid();
    // The trimmed symbol of the selected row; empty when no row is selected.
    QString selectedSymbol() const;
    // After the file of one kind was deleted: the row goes when the other
    // kind is not stored either, else its mark of this kind is cleared.
    void markRemoved(int row, int removedColumn, int otherColumn);
    void removeStoredFile(const QString& folder, const QString& extension, int removedColumn, int otherColumn,
                          const QString& question, const QString& title);

    void lblOK_Click();
    void lblHelp_Click();
    void lblAdd_Click();
    void txtInput_KeyUp(int keyCode);
    void txtInput_Change();
    void lstSymbols_SelectionChange(int lRow, int lCol);
    void lstSymbols_KeyUp(int keyCode, int shift);
    void lblStockInfo_Click();
    void lblRemoveData_Click();
    void lblRemoveInfo_Click();
    void lblRenameCompany_Click();
    void lblSplitAdjustment_Click();
    void openWizard(const QString& symbol);

    platform::grid::Grid* lstSymbols;
    QLineEdit* txtInput;
    platform::ui::ClickableLabel* lblAdd;
    platform::ui::ClickableLabel* lblStockInfo;
    platform::ui::ClickableLabel* lblRemoveData;
    platform::ui::ClickableLabel* lblRemoveInfo;
    platform::ui::ClickableLabel* lblRenameCompany;
    platform::ui::ClickableLabel* lblSplitAdjustment;
    platform::ui::ClickableLabel* lblOK;
    platform::ui::ClickableLabel* lblHelp;
    // True while the search selects a row, so that the selection does not
    // write the whole symbol into the box being typed in.
    bool m_searching = false;
};

} // namespace vd
