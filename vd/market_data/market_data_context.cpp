/*
 * Owns the context that callers change by reference.
 */
#include "vd/market_data/market_data_context.h"

namespace vd {

MarketDataContext& marketData()
{
    // Built on the first call, kept until exit.
    static MarketDataContext context;
    return context;
}

} // namespace vd
