// The loading of a symbol's prices for a chart item: records from the start
// record to the last into a history, with the placeholder weekdays between
// real bars filled by the store's even steps.
#pragma once

#include "vd/market_data/PriceHistory.h"

#include <QString>

#include <cstdint>

namespace vd {

// The records of the symbol's price file; 0 for a missing file (nothing is
// created) or a symbol that cannot name one.
std::int32_t chartRecordCount(const QString& symbol);

// Loads records startRecord to n into `into` at positions 1 onwards and fills
// its placeholder runs; see modIndicators::INDICATOR_LoadStockData. `into`
// is left as it was when the file is missing, the start record lies outside
// it or a read fails.
bool loadChartPrices(const QString& symbol, std::int32_t startRecord, PriceHistory& into);

// Loads the records that a chart item draws into LoadedPrices: the load
// above, less a placeholder run at the end, which has no real record after
// it to be filled from and so is no price (it would be drawn as 0), and less
// the records past the charting period's last X point (bars dated after
// today). False when no real record is left.
bool loadDrawnPrices(const QString& symbol, std::int32_t startRecord);

} // namespace vd
