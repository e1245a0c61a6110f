// Bringing a symbol's last stored price into a holding.
#pragma once

#include "vd/market_data/PriceRecord.h"
#include "vd/portfolio/portfolio_records.h"

namespace vd::price_update {

// Copies the price bar into the holding's price fields and returns true; for
// the "ERROR%" record of a symbol without price data sets Close and Change
// to 0 and the price date to `today`'s day, keeps Open, High, Low and
// Volume, and returns false.
bool takeLastPrice(HoldingEntry& holding, const PriceRecord& record, OleDate today);

} // namespace vd::price_update
