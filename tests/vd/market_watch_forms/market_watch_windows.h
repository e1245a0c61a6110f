// Test fixture for the market view and the watch-list windows: the market
// folders, main window, tray form and grid read-back of UpkeepWindows, the
// current market's sector list and column tables, an empty market list, and
// helpers that store prices and information records and make market-list
// entries.
#pragma once

#include "tests/vd/market_data_upkeep/upkeep_folders.h"

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_watch/modMarketWatch.h"

class MarketWatchWindows : public UpkeepWindows {
protected:
    void SetUp() override;
    void TearDown() override;

    // A price file whose last bar has this close and change (volume 1000).
    void storePrice(const QString& symbol, float close, float change) const;
    // The record as the information file of its symbol.
    void storeRecord(const vd::CompanyInfoRecord& record) const;

    // A market-list entry carrying `symbol` with this close and change.
    static vd::MarketListEntry entry(const QString& symbol, float close, float change, std::int16_t excluded = 0);
};
