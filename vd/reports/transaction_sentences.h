// The sentences that tell a transaction in the three history reports: one
// table of pieces per transaction type, with the variants of the reports by
// symbol, by date and by type kept as data in it.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vd::reports {

enum class SentenceStyle { BySymbol, ByDate, ByType };

// What a sentence tells of a transaction.
struct TransactionFacts {
    std::int16_t Type = 0;
    bool FromExercise = false;
    std::int32_t Quantity = 0;
    // The unit price, or the amount moved for the cash kinds.
    double Price = 0;
    // The other portfolio of a cash transfer, as stored.
    QString OtherPortfolio;
};

// The sentence of the transaction in the style of one report; nothing for a
// type that has no sentence (0, 11, unknown codes). The other portfolio's
// name comes trimmed and made safe for the page.
std::optional<QString> describeTransaction(SentenceStyle style, const TransactionFacts& facts);

} // namespace vd::reports
