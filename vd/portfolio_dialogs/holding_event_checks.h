// The checks of the dialogs that record events of a holding: cash
// dividends, dividend reinvestments, units added without payment, interim
// and final instalments or contributions, and updates of the balance
// outstanding. Each goes from the boxes as typed to the messages in order
// and the record(s) handed to the portfolio engine.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/portfolio/portfolio_records.h"
#include "vd/portfolio_dialogs/trade_checks.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vd {

// What the holding-event dialogs share: the portfolio, the symbol (the
// label's caption or the typed text), the picked date and the notes.
struct EventInput {
    std::int16_t portfolio = 0;
    QString symbol;
    std::optional<OleDate> date;
    QString notes;
};

// Type 7. `today` bounds the date; a franking percent of 0 is accepted.
CheckedTransaction checkCashDividend(const EventInput& input, OleDate today, const QString& amount,
                                     const QString& frankingPercent);
// Type 8.
CheckedTransaction checkReinvestDividend(const EventInput& input, OleDate today, const QString& price,
                                         const QString& quantity);
// Type 10. `symbolKnown`: the typed symbol may name a file and has an
// information file; `unitsHeld`: what the portfolio holds of it (a
// quantity of 0 passes only when it holds some).
CheckedTransaction checkAddIssue(const EventInput& input, bool symbolKnown, const QString& certificateNumber,
                                 const QString& quantity, std::int32_t unitsHeld);

// Type 12 or 14 (`contribution`): the amount per unit must stay below the
// amount outstanding (`outstanding`, the record's exercise price).
CheckedTransaction checkInstalment(const EventInput& input, bool contribution, std::int32_t unitsHeld,
                                   float outstanding, const QString& amount);

// The final payment (type 13 or 15) and the buy of the underlying (type 1).
struct CheckedFinalPayment {
    QStringList messages;
    TransactionRecord payment;
    TransactionRecord buy;
    bool passed() const { return messages.isEmpty(); }
};
CheckedFinalPayment checkFinalPayment(const EventInput& input, bool contribution, const HoldingEntry& holding,
                                      const CompanyInfoRecord& info);

// Type 16, built from blank at every OK.
CheckedTransaction checkBalanceUpdate(const EventInput& input, const QString& newBalance);

// The tag of the instalment and contribution dialogs' messages.
const char* instalmentTag(bool contribution);

} // namespace vd
