// The exercise of an option, warrant or right, apart from the widgets: the
// whole contracts or underlying units that an exercise quantity comes to,
// the unit prices of the exercise and of the resulting buy or sell, and
// the dialog's checks from the boxes to the messages and the two records.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/portfolio/portfolio_records.h"
#include "vd/portfolio_dialogs/trade_checks.h"
#include "vd/portfolio_dialogs/transaction_fields.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vd::exercise {

// Security kinds of the information record that the rules tell apart.
inline constexpr std::int16_t kOption = 1;
inline constexpr std::int16_t kWarrant = 2;
inline constexpr std::int16_t kRight = 3;
inline constexpr std::int16_t kIndex = 1; // secondary kind of options and warrants
inline constexpr std::int16_t kPut = -1;

// Index options and index warrants settle in cash.
bool isCashSettled(const CompanyInfoRecord& info);
bool isPut(const CompanyInfoRecord& info);
// The terms that the quantity and price rules need are there: an option,
// warrant or right; a contract size (options) or conversion ratio (other
// warrants and rights) above 0; and, unless settled in cash, an underlying
// symbol that may name a file.
bool hasCompleteTerms(const CompanyInfoRecord& info);

// Rounds the exercise quantity to whole contracts (options) or whole units
// of the underlying (warrants and rights), setting the resulting record's
// quantity; true when `unitsHeld` covers the exercise quantity. The terms
// must be complete.
bool DetermineQuantity(const CompanyInfoRecord& info, std::int32_t unitsHeld, TransactionRecord& exercise,
                       TransactionRecord& result);

// Sets the unit prices of the exercise and of the resulting record from the
// terms, the derivative's average price and the index level.
void ModifyTransactionDetails(const CompanyInfoRecord& info, double averagePrice, double indexLevel,
                              TransactionRecord& exercise, TransactionRecord& result);

// The entries of a trade; the price box holds the index level, read only
// when settled in cash.
using Input = TradeInput;

// The holdings the checks consult: the derivative and, for a put settled by
// delivery, the underlying (null when the portfolio holds none).
struct Holdings {
    const HoldingEntry* derivative = nullptr;
    const HoldingEntry* underlying = nullptr;
    double cash = 0;
};

// The messages in order and both records, each built from blank.
struct Checked {
    QStringList messages;
    TransactionRecord exercise;
    TransactionRecord result;
    bool passed() const { return messages.isEmpty(); }
};
Checked check(const CompanyInfoRecord& info, const Input& input, const Holdings& holdings);

} // namespace vd::exercise
