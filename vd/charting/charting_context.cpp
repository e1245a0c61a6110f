/*
 * Hands out references into one context built on first use, so all callers read and write the same
 * pane records and zoom stacks.
 */
#include "vd/charting/charting_context.h"

#include "vd/core/core_context.h"

namespace vd {

ChartingContext& charting()
{
    static ChartingContext context;
    return context;
}

ChartPaneRecord& paneState(int pane) { return charting().ChartPaneState.at(static_cast<std::size_t>(pane)); }

std::vector<ZoomStackEntry>& zoomStack(int pane)
{
    auto& stack = charting().ZoomStacks.at(static_cast<std::size_t>(pane));
    // A reset context has empty stacks, so the placeholder is put back on access.
    if (stack.empty())
        stack.push_back(ZoomStackEntry{});
    return stack;
}

std::int16_t& ChartLayoutStyle()
{
    constexpr std::size_t kChartingView = 2;
    return core().ViewLayoutStyle[kChartingView];
}

} // namespace vd
