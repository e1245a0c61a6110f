// The symbol search dialog: finds the current market's symbols by a piece
// of their symbol, name or note (and price-file symbols by their symbol) and
// writes the one the user applies into a text box of the form that opened
// it. While it is open it is the only enabled window; closing hands that
// back to the buy dialog or the watch-list editor when one of them opened
// it, and enables every window otherwise.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QPointer>

class QLineEdit;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class CD_frmEquityLookup : public DialogForm {
    Q_OBJECT
public:
    CD_frmEquityLookup();

    // Opens a new search for `uObject` and returns it at once; the symbol
    // arrives later as an assignment to the box's text. The window deletes
    // itself when it closes.
    static CD_frmEquityLookup* Invoke_Lookup(QLineEdit& uObject);

    // The handlers a user reaches, public for the tests' scripts.
    void lblLookup_Click();
    void lblApply_Click();
    void lblQuit_Click();
    void lblHelp_Click();

    QLineEdit* txtInput;
    platform::grid::Grid* lstResults;

protected:
    void cancelAction() override { lblQuit_Click(); }
    void okAction() override { lblLookup_Click(); }

private:
    void LookupEquity(const QString& text);

    platform::ui::ClickableLabel* lblLookup;
    platform::ui::ClickableLabel* lblApply;
    platform::ui::ClickableLabel* lblQuit;
    platform::ui::ClickableLabel* lblHelp;
    // Kept beyond the window's unloading, for the hand-over after it.
    QPointer<QLineEdit> m_uObject;
};

} // namespace vd
