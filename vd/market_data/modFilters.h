// The screening price window: what the Filter members of the indicator and
// oscillator classes read of a symbol's price history. They first ask
// whether the history is long enough for their duration, then load only the
// newest records they need into LoadedPrices, with the placeholder weekdays
// among them filled in by even steps of the close.
#pragma once

#include "vd/market_data/PriceHistory.h"

#include <QString>

#include <cstdint>

namespace vd::modFilters {

// True when the symbol's price history covers at least `records` weekdays
// after its first day and the file holds at least records + 1 records (a
// file that leaves weekdays out may span more weekdays than it holds). False
// for a missing or empty file, which is not created.
bool FILTER_DetermineEnoughData(const QString& symbol, std::int32_t records);

// Replaces LoadedPrices with the newest `records` records of the symbol's
// price file (element `records` the newest), placeholder runs filled. The
// caller has had True from FILTER_DetermineEnoughData with the same count;
// a file shorter than that is a fatal error.
void FILTER_ReadStockdata(const QString& symbol, std::int32_t records);

// The filling alone, on a window of the caller's. A run that starts at
// element 1 continues `placeholdersBefore` placeholders before the window,
// after a real record of close `closeBefore`; its steps span the whole run.
// A run with no real record after it stays as it is.
void fillWindowRuns(PriceHistory& window, float closeBefore, std::int32_t placeholdersBefore);

} // namespace vd::modFilters
