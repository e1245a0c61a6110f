// Merges one imported bar into a symbol's price file, keeping the file's
// weekday slots: record k is the weekday k - 1 weekdays after record 1, a
// weekday without data holds a placeholder, and records 1 and n are real
// bars.
//
// By the bar's slot (weekdays from the first record's date to the bar's):
//   new file          the bar becomes record 1
//   before record 1   bar, placeholders, old records: the file is rewritten
//   on a record       the bar replaces it (real bar or placeholder)
//   after the last    placeholders for the weekdays between, then the bar
//   weekend           nothing is stored
//
// The bar's Change becomes its close minus the close of the weekday before
// when that record is a real bar (or the last record) taken along; else it
// keeps the parser's close minus open. A real bar of the following weekday
// taken along gets its Change recomputed against the bar. Differences are
// taken on the closes at seven significant digits (priceDifference). A bar
// for which either change does not fit a 4-byte float is not stored.
#pragma once

#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/price_file_image.h"

namespace vd {

enum class MergeResult {
    Stored,
    Weekend,   // the bar or the file's first record is dated on a Saturday or Sunday
    OutOfRange, // the bar lies too far from the first record for the record numbers
    ChangeTooLarge // a change against a neighbouring close is not a finite 4-byte float
};

MergeResult mergeBar(PriceFileImage& file, PriceRecord bar);

} // namespace vd
