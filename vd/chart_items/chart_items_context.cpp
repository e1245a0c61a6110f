/*
 * Hands out one context for the whole process, built on first use.
 */
#include "vd/chart_items/chart_items_context.h"

namespace vd {

ChartItemsContext& chartItems()
{
    static ChartItemsContext context;
    return context;
}

} // namespace vd
