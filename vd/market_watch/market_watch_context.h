// The shared state of the market watch: the working watch list, the market
// list with its screening marks, the list open in the market view, the
// screening conditions and the filter set they came from. One context,
// reached through vd::marketWatch(), reset as a whole by tests.
#pragma once

#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QString>

#include <vector>

namespace vd {

struct MarketWatchContext {
    // Symbols 1 to n of the working watch list, held here from index 0.
    std::vector<WatchListRecord> workingWatchList;
    // Entries 1 to n of the market list, in the order of their source, held
    // here from index 0.
    std::vector<MarketListEntry> marketList;
    // The file-name form of the list open in the market view; empty until one is opened.
    QString currentWatchList;
    // The list the market list was last built from by a screening run; empty
    // makes the next run build it afresh.
    QString lastFilteredWatchList;
    // The screening conditions, slot 0 unused.
    FilterList filterList = emptyFilterList();
    // The name of the filter set last loaded or saved; empty until then.
    QString currentFilterSet;

    void reset() { *this = MarketWatchContext{}; }
};

MarketWatchContext& marketWatch();

} // namespace vd
