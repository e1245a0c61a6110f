// What the two options dialogs of the reports share: a borderless modal
// dialog on its own background picture with the portfolio list, the tick
// area lblOK and the small grey area lblExit. Enter acts as lblOK, Escape as
// lblExit, the left button on the surface drags the dialog.
//
// The dialog goes through the modal seam. A scripted answer is a map of what
// the user does, applied in this order: the check boxes by control name
// (ticked or not), "cmbPortfolioName" (the entry chosen, from 0), then
// "key" ("Enter" or "Escape") or "click" ("lblOK" or "lblExit"). An answer
// that leaves the dialog open is followed by the next one; with no answer
// left the dialog is left with Escape.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <QStringList>
#include <QVariantMap>

class QComboBox;

namespace platform::ui {
class ClickableLabel;
}

namespace vd::reports {

class ReportOptionsForm : public DialogForm {
    Q_OBJECT
public:
    // Lists the portfolios' names without surrounding blanks, in list order,
    // and selects the first.
    void fillPortfolioNames(const QStringList& storedNames);
    bool cancelled() const { return Cancelled; }
    // The 1-based number of the chosen portfolio.
    std::int16_t chosenPortfolio() const;

    void lblOK_Click();
    void lblExit_Click();

protected:
    ReportOptionsForm(const QString& name, const QString& picture, const QRect& list, const QRect& ok);

    // Shows the loaded and prepared dialog modally (or lets the script
    // answer) until lblOK or lblExit hides it; true when the user confirmed.
    bool confirmedByUser();
    // The dialog's state for the seam's record, and one scripted action.
    virtual QVariantMap shownState() const;
    virtual void applyScriptedChoice(const QString& control, const QVariant& value);

    void okAction() override { lblOK_Click(); }
    void cancelAction() override { lblExit_Click(); }

    QComboBox* cmbPortfolioName;
    platform::ui::ClickableLabel* lblOK;
    platform::ui::ClickableLabel* lblExit;

private:
    void applyScriptedAnswer(const QVariant& answer);

    bool Cancelled = false;
    bool m_answered = false;
};

} // namespace vd::reports
