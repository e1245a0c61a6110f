// The checks of the dialogs that only move cash: the cash add and remove
// box (the first failure only, in a message box) and the cash transfer
// between two portfolios (every failure, in the exception list).
#pragma once

#include "vd/portfolio/portfolio_records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vd {

// The box kinds of the cash add and remove box.
namespace cash_box {
inline constexpr std::int32_t kAdd = 2;
inline constexpr std::int32_t kRemove = 3;
} // namespace cash_box

struct CashBoxInput {
    std::int32_t kind = cash_box::kAdd;
    std::int16_t portfolio = 0;
    QString amount;
    std::optional<OleDate> date;
    QString notes;
    std::int64_t cash = 0; // the portfolio's balance, as currency
};

// The first failure's text, or the record of type 3 (add) or 4 (remove)
// with quantity 1 and the amount as its unit price, and the balance after it.
struct CheckedCashBox {
    QString failure;
    TransactionRecord record;
    std::int64_t balance = 0;
};

// Refused when a balance would leave the range of the currency.
inline constexpr char kBalanceBeyondRange[] =
    "The resulting cash balance would be larger than the program can store.";
CheckedCashBox checkCashBox(const CashBoxInput& input);

// A portfolio of the transfer: its position, stored name, inception date and cash.
struct TransferSide {
    std::int16_t position = 0;
    QString storedName;
    OleDate inception = 0;
    std::int64_t cash = 0; // as currency
};

struct TransferInput {
    TransferSide from;
    TransferSide to;
    QString amount;
    std::optional<OleDate> date;
    QString notes;
};

// The messages in order, the transfer-out (type 6) and transfer-in
// (type 5) records, each naming the other portfolio, and the two balances
// after the transfer.
struct CheckedTransfer {
    QStringList messages;
    TransactionRecord out;
    TransactionRecord in;
    std::int64_t fromBalance = 0;
    std::int64_t toBalance = 0;
    bool passed() const { return messages.isEmpty(); }
};
CheckedTransfer checkTransfer(const TransferInput& input);

} // namespace vd
