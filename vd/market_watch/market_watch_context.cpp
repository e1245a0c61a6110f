/*
 * Callers share one context, built on the first call.
 */
#include "vd/market_watch/market_watch_context.h"

namespace vd {

MarketWatchContext& marketWatch()
{
    static MarketWatchContext context;
    return context;
}

} // namespace vd
