// The exercise dialog: the exercise of an option, warrant or right held in
// the portfolio on display. It fills the three records that the portfolio
// engine reads while it applies an exercise (ExerciseInfo, ExerciseTransaction
// and ExerciseResultTransaction): one type-9 record for an index option or
// warrant, settled in cash; otherwise the type-9 record and then the buy
// (call) or sell (put) of the underlying, flagged as coming from an exercise.
#pragma once

#include "vd/portfolio_dialogs/TransactionDialog.h"

namespace vd {

class PORTFOLIO_frmExercise : public TransactionDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmExercise(TransactionServices services = TransactionServices::program());

    // Opens the dialog for the derivative `Symbol` of the portfolio on display,
    // offering the quantity of the holding selected in the portfolio window;
    // opens nothing and returns null while no portfolio is on display.
    static PORTFOLIO_frmExercise* Invoke(const QString& Symbol,
                                         TransactionServices services = TransactionServices::program());

    // Rounds ExerciseTransaction's quantity to whole contracts or underlying
    // units; true when the holding at `DEntryNumber` has that many units.
    bool DetermineQuantity(std::int32_t DEntryNumber);
    // Sets the unit prices of both exercise records.
    void ModifyTransactionDetails(std::int32_t DEntryNumber);

    void lblOK_Click() override;

protected:
    QString priceSymbol() const override;
    platform::ui::Form* wizardSendingForm() override { return this; }

private:
    void fill(const QString& symbol);

    bool m_cashSettled = false;
    double m_indexLevel = 0;
    QLabel* picCoverExercisePrice;
    QLabel* picPts;
};

} // namespace vd
