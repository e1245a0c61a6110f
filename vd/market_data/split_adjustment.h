// The arithmetic of a split adjustment, without widgets: the check of the
// ratio the user types as two numbers (left and right), the records that a
// range of dates covers, and the division of their prices by the ratio.
//
// A ratio of 2 to 1 halves the prices; 1 to 10 multiplies them by ten.
// Close, Low, High, Open and Change of every record in the range become
// their value divided by the ratio, computed in double precision and stored
// as floats; Volume, Date, Symbol and Missing stay, and placeholders (all
// zero) stay zero.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/market_data/PriceHistory.h"

#include <QString>
#include <QStringList>

namespace vd {

struct SplitRatio {
    // Left divided by right; meaningful only when the check passed.
    double ratio = 0;
    // "[CALCULATION ERROR] ..." for each side that is empty, not numeric,
    // or 0 or less: the left side's first.
    QStringList messages;

    bool passed() const { return messages.isEmpty(); }
};

SplitRatio checkSplitRatio(const QString& left, const QString& right);

// Records `first` to `last` (from 1) of a price history.
struct RecordRange {
    int first = 0;
    int last = 0;
    bool operator==(const RecordRange&) const = default;
};

// The records of the weekdays `from` to `to` in a history whose record 1
// is dated `firstStored`: record 1 plus the weekdays from the first date to
// each end (an end on a weekend counts as the Friday before).
RecordRange splitRange(OleDate firstStored, OleDate from, OleDate to);

enum class SplitResult {
    Adjusted,
    // Nothing changed: a price of the range divided by the ratio would leave
    // the range of a float (infinite, or 0 from a price that was not 0).
    OutOfRange,
};

// Divides the prices of the records of `range` that the history holds.
SplitResult adjustForSplit(PriceHistory& history, RecordRange range, double ratio);

} // namespace vd
