// The checks of the buy and sell dialogs, from the boxes as typed to the
// messages in order and the transaction record, and the buy's stop-loss and
// target-price alerts written into free slots of an information record.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/portfolio/portfolio_records.h"
#include "vd/portfolio_dialogs/transaction_fields.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vd {

// A checked transaction: the messages of the failed checks in order, and
// the record as far as the passed checks filled it.
struct CheckedTransaction {
    QStringList messages;
    TransactionRecord record;
    bool passed() const { return messages.isEmpty(); }
};

// The boxes of a buy or a sell.
struct TradeInput {
    std::int16_t portfolio = 0;
    QString symbol;
    std::optional<OleDate> date; // unset until a date is picked
    QString price;
    QString quantity;
    QString stampDuty;
    QString notes;
    QString certificateNumber;
    transaction_fields::FeeBoxes fees;
};

struct BuyInput : TradeInput {
    // The symbol may reach a file name and has an information file.
    bool symbolKnown = false;
    QString stopLoss;
    QString targetPrice;
    // The cash balance of the portfolio bought into.
    double cash = 0;
};

CheckedTransaction checkBuy(const BuyInput& input);
// `unitsHeld`: the quantity of the holding sold from (0 when none).
CheckedTransaction checkSell(const TradeInput& input, std::int32_t unitsHeld);

// Writes the stop loss ("Price ()" <= value) and then the target price
// ("Price ()" >= value) into the first free slots, passing over occupied
// ones; a box of only blanks writes nothing, and an alert that finds no free
// slot is dropped.
void storePendingAlerts(CompanyInfoRecord& record, const QString& stopLoss, const QString& targetPrice);

} // namespace vd
