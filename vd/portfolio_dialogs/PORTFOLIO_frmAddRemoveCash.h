// The cash add and remove box: cash paid into (kind 2) or taken out of
// (kind 3) the portfolio on display. Unlike the other transaction dialogs it
// is modal, reports only its first failure in a message box, takes Enter as
// OK, and moves the portfolio's cash balance itself, since the engine only
// files cash transactions.
//
// It goes through the modal seam as an options dialog: each scripted answer
// is one try, a map of what the user does ("txtInput" and "txtNotes" typed,
// "lblDate" clicked, whose picker is scripted on its own, then "key" "Enter"
// or "Escape", else OK clicked); a null answer leaves with Escape.
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmAddRemoveCash : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmAddRemoveCash(TransactionServices services = TransactionServices::program());

    // Shows the box of kind `BoxId` and waits until it closes; returns the
    // trimmed amount typed. Opens nothing while no portfolio is on display.
    static QString InptBox(std::int32_t BoxId, TransactionServices services = TransactionServices::program());

    void lblOK_Click() override;
    // Sets the box up for kind 2 or 3: its title, then its layout.
    void prepare(std::int32_t kind);

protected:
    void okAction() override { lblOK_Click(); }

private:
    bool isOpen() const { return isLoaded() && !m_recorded; }
    void answerScripted(const QVariant& answer);

    std::int32_t m_kind = 0;
    bool m_recorded = false;
    QLineEdit* txtInput;
};

} // namespace vd
