#include "vd/charting/charting_context.h"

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
    if (stack.empty())
        stack.push_back(ZoomStackEntry{});
    return stack;
}

} // namespace vd
