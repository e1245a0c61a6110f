// The shared state of the market data store: the loaded price history, the
// current market's sector list and the hook through which the store shows
// its notices in the program's message box. The current market's folders are the core's path globals
// (vd::core()). One context, reached through one accessor, reset by tests.
#pragma once

#include "vd/market_data/PriceHistory.h"
#include "vd/market_data/modSectors.h"

#include <QString>

#include <functional>

namespace vd {

// Shows a notice with an OK button (the program's message box, kind 0).
using MessageBoxHook = std::function<void(const QString& text, const QString& title)>;

struct MarketDataContext {
    PriceHistory loadedPrices;
    // Element 0 is an empty entry; elements 1 to S are the sectors in file order.
    SectorListType sectors{SectorListEntry{QString(), {}}};
    MessageBoxHook messageBox;

    void showMessage(const QString& text, const QString& title) const
    {
        if (messageBox)
            messageBox(text, title);
    }
    void reset() { *this = MarketDataContext{}; }
};

MarketDataContext& marketData();

} // namespace vd
