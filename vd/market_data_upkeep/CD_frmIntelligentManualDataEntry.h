// The manual data entry dialog: the user types one trading day's bar (high,
// low, open, close and volume) for each symbol of a list, one symbol after
// the other, all for one chosen date. The list opens with the current
// market's priority symbols. Each accepted bar is merged at once into the
// symbol's price history in the weekday slot of its date and the whole
// price file is written back (before the symbol's alerts are checked and
// its charts redrawn, which reload prices from the file; both lie above the
// dialog, which reaches them through the window hooks); the symbol then
// leaves the list. When the list is used up the dialog offers to start
// again with the opening symbols for another date.
//
// The checks are checkTypedBar and the merge mergeBarIntoHistory; the
// dialog reads its boxes, shows the messages and writes the file. While it
// is shown every other form is disabled, although it is not modal.
//
// Symbols reach file names only when they are valid (ASCII letters and
// digits, 1 to 15 characters, the width of the records' symbol field): a
// typed one that is not is refused with a message, a priority symbol that
// is not is left out of the list.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/ui_common/dialog_form.h"

#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmIntelligentManualDataEntry : public DialogForm {
    Q_OBJECT
public:
    CD_frmIntelligentManualDataEntry();

    // Opens the dialog with the priority symbols listed and returns it; when
    // there are none, says so and returns null (the dialog is gone and the
    // other forms are enabled). The dialog deletes itself when it closes.
    static CD_frmIntelligentManualDataEntry* Invoke();

    // The largest symbol the dialog takes: the width of the records' symbol field.
    static constexpr int kMaxSymbolLength = 15;

protected:
    void Form_Unload(bool& cancel) override;
    void Form_KeyUp(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, int x, int y) override;
    void cancelAction() override { lblOK_Click(); }
    void okAction() override { lblAddData_Click(); }

private:
    // The opening; false when there was no priority symbol.
    bool open();
    void FinaliseEntry(const QString& symbol);
    void List_GOTOBOTTOM();
    void appendSymbolRow(const QString& symbol);
    bool gridHolds(const QString& symbol) const;
    void refillFromOpeningList();

    void lblAdd_Click();
    void txtSymbol_Change();
    void txtSymbol_KeyUp(int keyCode, int shift);
    void lblRemoveSymbol_Click();
    void lstSymbols_KeyUp(int keyCode, int shift);
    void lblRemoveAllSymbols_Click();
    void lstSymbols_SelectionChange();
    void lblDate_Click();
    void lblAddData_Click();
    void lblOK_Click();
    void lblHelp_Click();

    // Unset until the user has picked a date.
    std::optional<OleDate> m_entryDate;
    // The symbols listed when the dialog opened (without blanks), for another date.
    QStringList m_openingList;

    platform::grid::Grid* lstSymbols;
    QLabel* lblSymbol;
    platform::ui::ClickableLabel* lblDate;
    QLineEdit* txtHigh;
    QLineEdit* txtLow;
    QLineEdit* txtOpen;
    QLineEdit* txtClose;
    QLineEdit* txtVolume;
    QLineEdit* txtSymbol;
    platform::ui::ClickableLabel* lblAdd;
    platform::ui::ClickableLabel* lblRemoveSymbol;
    platform::ui::ClickableLabel* lblRemoveAllSymbols;
    platform::ui::ClickableLabel* lblAddData;
    platform::ui::ClickableLabel* lblOK;
    platform::ui::ClickableLabel* lblHelp;
};

} // namespace vd
