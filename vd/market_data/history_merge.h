// Merges one bar typed by hand into a symbol's price history in memory,
// keeping its weekday slots: record k is the weekday k - 1 weekdays after
// record 1, a weekday without data holds a placeholder, and records 1 and n
// are real bars. The caller writes the whole history back afterwards.
//
// The bar's slot is record d + 1, d being the weekdays from record 1's date
// to the bar's date:
//   no history        the bar becomes record 1
//   inside (d < n)    the bar replaces record d + 1, real bar or placeholder
//   before (d < 0)    the bar becomes record 1, placeholders fill the
//                     weekdays up to the old record 1, which moves up
//   after (d >= n)    placeholders fill the weekdays after the old last
//                     record, then the bar
//
// Change: the bar's close minus the close of the weekday before when that
// record is a real bar, else its close minus its open. A real bar on the
// weekday after gets its change recomputed against the bar's close.
// Differences of two closes are taken at seven significant digits
// (priceDifference); a close minus open likewise for a new history, and in
// double precision rounded to seven digits (sevenDigitFloat) otherwise.
//
// The slots and changes are those of the import's weekday merge
// (weekday_merge.h), which does the work on the history's file image.
#pragma once

#include "vd/market_data/PriceHistory.h"
#include "vd/market_data/PriceRecord.h"

namespace vd {

enum class HistoryMerge {
    Stored,
    // Nothing changed: the bar lies too far from the history for a price
    // file's record numbers, or the history's first date is a Saturday or
    // Sunday (a damaged file), so no weekday slot can be found for it.
    OutOfRange,
};

// `bar` carries Symbol, Date, the prices and Volume; Missing and Change are
// set here.
HistoryMerge mergeBarIntoHistory(PriceHistory& history, PriceRecord bar);

} // namespace vd
